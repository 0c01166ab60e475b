/*
 * A QLabel whose text is the address it opens. The constructor sets the hand cursor and the normal
 * colour, the enter and leave events swap the text colour through the palette, and a left release
 * inside the label hands the text to the desktop as an http or https URL.
 */
#include "uLinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

// { TLinkLabel }

TLinkLabel::TLinkLabel(const QString& Address, QWidget* Parent) : QLabel(Address, Parent) {
  setCursor(Qt::PointingHandCursor);
  // Plain text, so the address is shown as written and is not parsed as markup.
  setTextFormat(Qt::PlainText);
  SetFontColor(NormalColor());
}

QColor TLinkLabel::NormalColor() {
  return QColor(0x33, 0x99, 0xFF);  // clMenuHighlight
}

QColor TLinkLabel::HoverColor() {
  return QColor(0xFF, 0x00, 0x00);
}

void TLinkLabel::SetFontColor(const QColor& Color) {
  QPalette P = palette();
  // Only WindowText changes, the role QLabel draws its text with.
  P.setColor(QPalette::WindowText, Color);
  setPalette(P);
}

void TLinkLabel::enterEvent(QEnterEvent* Event) {
  SetFontColor(HoverColor());
  QLabel::enterEvent(Event);
}

void TLinkLabel::leaveEvent(QEvent* Event) {
  SetFontColor(NormalColor());
  QLabel::leaveEvent(Event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* Event) {
  QLabel::mouseReleaseEvent(Event);
  // The base class runs first; a release after the pointer has left the label opens nothing.
  if (Event->button() != Qt::LeftButton || !rect().contains(Event->position().toPoint())) return;
  // Handed to the desktop's URL handler as a URL, never through a shell.
  const QUrl Url(text(), QUrl::StrictMode);
  // An address that fails strict parsing, or has any other scheme, is ignored without a message.
  if (Url.isValid() &&
      (Url.scheme() == QLatin1String("https") || Url.scheme() == QLatin1String("http")))
    QDesktopServices::openUrl(Url);
}
