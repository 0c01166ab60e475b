// The painted parts of the designer page: the two rulers and the hatched
// bands that frame the design form.
#pragma once

#include <QWidget>

class TDesignForm;

// One ruler (pbTop or pbLeft). Ticks every 5 pixels, longer every 25, full
// height with a label every 50, up to the design form's size.
class TRulerBox : public QWidget {
  Q_OBJECT
 public:
  TRulerBox(Qt::Orientation Orientation, QWidget* Parent);
  void SetDesignForm(const TDesignForm* Form) { FDesignForm = Form; }
  Qt::Orientation Orientation() const { return FOrientation; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  Qt::Orientation FOrientation;
  const TDesignForm* FDesignForm = nullptr;
};

// A TShape with a clMedGray diagonal-cross brush and no outline.
class THatchBand : public QWidget {
  Q_OBJECT
 public:
  explicit THatchBand(QWidget* Parent);

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

// The designer page: pbTop along the top (8 pixels in from the left), pbLeft
// down the left (8 pixels below the top ruler), the scroll box in the rest,
// as the LCL aligns alTop, then alLeft, then alClient.
class TDesignerPage : public QWidget {
  Q_OBJECT
 public:
  explicit TDesignerPage(QWidget* Parent);
  TRulerBox* pbTop;
  TRulerBox* pbLeft;
  QWidget* sbEditorRoot = nullptr;  // set by the frame

 protected:
  void resizeEvent(QResizeEvent* Event) override;
};
