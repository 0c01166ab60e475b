/*
 * Shows a design as a modal run-time form. The design is written to a memory stream, read back
 * into a new TPreviewForm, placed on screen, shown modally and then freed. Any exception from
 * writing, reading or showing goes to ShowError. ShowError uses the handler installed by
 * SetPreviewMessageBox when there is one, and a Qt critical box otherwise. Placement comes from
 * PreviewTopLeft, which works only on the numbers it is given: the form's Position, its stored
 * Left/Top, the window size, and the screen and active-window rectangles.
 */
#include "uPreviewForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "lcl/layout.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/streams.h"

using namespace lcl;

namespace {

// A function-local static, so the handler exists on first use whatever the order of static
// initialisation; it stays empty until SetPreviewMessageBox fills it.
std::function<void(const std::string&)>& MessageBoxSeam() {
  static std::function<void(const std::string&)> Show;
  return Show;
}

void ShowError(const std::string& Message) {
  // An installed handler replaces the Qt box completely.
  if (MessageBoxSeam()) return MessageBoxSeam()(Message);
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                        QString::fromStdString(Message));
}

}  // namespace

void SetPreviewMessageBox(std::function<void(const std::string&)> Show) {
  MessageBoxSeam() = std::move(Show);
}

// { TPreviewForm }

TPreviewForm::TPreviewForm(TComponent* AOwner) : TForm(AOwner) {
  SetOrdProp(this, "KeyPreview", 1);
}

void TPreviewForm::KeyDown(uint16_t& Key, uint32_t Shift) {
  TForm::KeyDown(Key, Shift);
  if (Key == 27) {
    // Zeroing the key marks Escape as handled, so the base class has already seen it but nothing
    // after this does.
    Key = 0;
    lcl::qt::CloseForm(this);
  }
}

void TPreviewForm::ShowPreview(TDesignForm* Form) {
  TMemoryStream Stream;
  try {
    TComponentManager::WriteComponentToStream(Form, Stream);
  } catch (const std::exception& E) {
    // A failed write returns here, before any preview window is created.
    return ShowError(E.what());
  }
  ShowPreview(Stream);
}

namespace {

std::array<int, 4> RectOf(const QRect& R) {
  return {R.x(), R.y(), R.width(), R.height()};
}

// Puts the preview's window where the program's would open.
void PlacePreview(TPreviewForm* Preview) {
  // Layout runs and the handle is created before the widget is read, so W's width and height are
  // those of the laid-out form.
  TLayoutEngine::Activate(Preview);
  Preview->HandleNeeded();
  QWidget* W = lcl::qt::WidgetOf(Preview);
  if (!W) return;
  QWidget* Owner = QApplication::activeWindow();
  // The active window's screen, else the primary one; with no screen an empty rectangle is passed.
  QScreen* Screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
  const auto Place = PreviewTopLeft(GetOrdProp(Preview, "Position"), Preview->Left(),
                                    Preview->Top(), {W->width(), W->height()},
                                    RectOf(Screen ? Screen->availableGeometry() : QRect()),
                                    RectOf(Owner ? Owner->frameGeometry() : QRect()));
  // A null result leaves the window where the window manager puts it.
  if (Place) W->move(Place->first, Place->second);
}

}  // namespace

void TPreviewForm::ShowPreview(TStream& Design) {
  TPreviewForm* Preview = nullptr;
  try {
    // No owner, so only the Free below destroys the form.
    Preview = new TPreviewForm(nullptr);
    // Rewound because the stream may still stand at its end after being written.
    Design.SetPosition(0);
    TComponentManager::ReadComponentFromStream(Preview, Design);
    PlacePreview(Preview);
    lcl::qt::ShowModal(Preview);
  } catch (const std::exception& E) {
    ShowError(E.what());
  }
  // Reached on success and after a caught exception alike, so the form is freed on both paths.
  if (Preview) Preview->Free();
}

std::optional<std::pair<int, int>> PreviewTopLeft(int64_t Position, int32_t Left, int32_t Top,
                                                  std::pair<int, int> Size,
                                                  const std::array<int, 4>& Screen,
                                                  const std::array<int, 4>& Owner) {
  // The enumerators take 0 to 8 in this order, and Position is compared with them as plain
  // numbers.
  enum {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
    poWorkAreaCenter
  };
  // Sums are done in 64 bits so extreme sizes cannot overflow. Example: screen {0, 0, 1920, 1040}
  // and size 800x600 give (560, 220).
  auto Centre = [&](const std::array<int, 4>& R) {
    return std::pair<int, int>(int(int64_t(R[0]) + (int64_t(R[2]) - Size.first) / 2),
                               int(int64_t(R[1]) + (int64_t(R[3]) - Size.second) / 2));
  };
  switch (Position) {
    case poDesigned:
    case poDefaultSizeOnly: return std::pair<int, int>(Left, Top);
    case poScreenCenter:
    case poDesktopCenter:
    case poWorkAreaCenter: return Centre(Screen);
    case poMainFormCenter:
    // An owner of width 0, as for the empty rectangle passed when no window is active, falls back
    // to the screen.
    case poOwnerFormCenter: return Centre(Owner[2] > 0 ? Owner : Screen);
    default: return std::nullopt;  // poDefault, poDefaultPosOnly: the window manager's place
  }
}
