// A label whose caption is a web address: hand cursor, the menu highlight
// colour, red under the mouse, and a click opens the address.
#pragma once

#include <QLabel>

class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLinkLabel(const QString& Address, QWidget* Parent = nullptr);
  static QColor NormalColor();
  static QColor HoverColor();

 protected:
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  void SetFontColor(const QColor& Color);
};
