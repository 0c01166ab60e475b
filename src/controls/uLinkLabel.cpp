#include "uLinkLabel.h"

#include "lcl/graphics.h"

namespace lcl {

namespace {

// The platform's Copy: a start past the end or a count of zero or less
// gives the empty text.
std::string Copy(std::string_view S, size_t Start, int64_t Count) {
  if (Count <= 0 || Start >= S.size()) return {};
  return std::string(S.substr(Start, size_t(Count)));
}

constexpr int32_t crDefault = 0, crHandPoint = -21;

}  // namespace

void ParseLinkCaption(std::string_view Caption, std::string& LinkText, std::string& Link) {
  LinkText.clear();
  Link.clear();
  const size_t P = Caption.find("\">");
  if (P == std::string_view::npos) return;
  if (const size_t Q = Caption.find("</a>"); Q != std::string_view::npos)
    LinkText = Copy(Caption, P + 2, int64_t(Q) - int64_t(P) - 2);
  if (const size_t H = Caption.find("href=\""); H != std::string_view::npos)
    Link = Copy(Caption, H + 6, int64_t(P) - int64_t(H) - 6);
}

// { TLinkLabel }

TLinkLabel::TLinkLabel(TComponent* AOwner, const TClassInfo* Class) : TCustomLabel(AOwner, Class) {
  Font()->SetStyle(0);
  Font()->SetColor(clBlue);
  SetOrdProp(this, "Cursor", crDefault);
  SetCaption("<a href=\"https://www.example.com\">LinkLabel</a>");
  TextChanged();  // the catalogue may have given the caption already
}

void TLinkLabel::TextChanged() {
  ParseLinkCaption(Caption(), FLinkText, FLink);
  TCustomLabel::TextChanged();
}

void TLinkLabel::Click() {
  if (OnLinkClick) OnLinkClick(this, FLink, TSysLinkType::sltURL);
}

void TLinkLabel::Dispatch(TLMessage& Message) {
  TCustomLabel::Dispatch(Message);
  if (HasState(csDesigning)) return;
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      Font()->SetStyle(1 << fsUnderline);
      Font()->SetColor(clRed);
      SetOrdProp(this, "Cursor", crHandPoint);
      break;
    case CM_MOUSELEAVE:
      Font()->SetStyle(0);
      Font()->SetColor(clBlue);
      SetOrdProp(this, "Cursor", crDefault);
      break;
    case LM_LBUTTONDOWN: FPressed = Enabled(); break;
    case LM_LBUTTONUP: {
      // A click is a press and a release over the label, as the platform's
      // csClickEvents turn them into one.
      TLMMouse M(Message);
      const bool Inside =
          M.XPos() >= 0 && M.YPos() >= 0 && M.XPos() < Width() && M.YPos() < Height();
      const bool Was = FPressed;
      FPressed = false;
      if (Was && Inside) Click();
      break;
    }
    default: break;
  }
}

}  // namespace lcl
