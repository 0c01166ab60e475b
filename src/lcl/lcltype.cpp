/*
 * Converts between message flags and TShiftState bit sets by walking two tables that pair each
 * flag with its shift state. Both directions walk the same table, so adding a pair updates both
 * conversions.
 */
#include "lcltype.h"

namespace lcl {

namespace {

struct TKeyFlag {
  uintptr_t Flag;
  TShiftStateEnum State;
};
// Flags missing from this table are dropped when converting. Shift states missing from it, such as
// ssMeta or ssCaps, never reach the mouse keys.
constexpr TKeyFlag MouseFlags[] = {
    {MK_SHIFT, ssShift},
    {MK_CONTROL, ssCtrl},
    {MK_LBUTTON, ssLeft},
    {MK_RBUTTON, ssRight},
    {MK_MBUTTON, ssMiddle},
    {MK_XBUTTON1, ssExtra1},
    {MK_XBUTTON2, ssExtra2},
    {MK_DOUBLECLICK, ssDouble},
    {MK_TRIPLECLICK, ssTriple},
    {MK_QUADCLICK, ssQuad},
    {MK_ALT, ssAlt},
};

struct TDataFlag {
  int64_t Flag;
  TShiftStateEnum State;
};
constexpr TDataFlag KeyDataFlags[] = {
    {KF_ALTDOWN_DATA, ssAlt},
    {KF_SHIFTDOWN_DATA, ssShift},
    {KF_CTRLDOWN_DATA, ssCtrl},
    {KF_METADOWN_DATA, ssMeta},
};

}  // namespace

TShiftState KeysToShiftState(uintptr_t Keys) {
  TShiftState S = 0;
  for (const TKeyFlag& F : MouseFlags)
    if (Keys & F.Flag) S |= ShiftBit(F.State);
  return S;
}

TShiftState KeyDataToShiftState(int64_t KeyData) {
  TShiftState S = 0;
  for (const TDataFlag& F : KeyDataFlags)
    if (KeyData & F.Flag) S |= ShiftBit(F.State);
  return S;
}

uintptr_t ShiftStateToKeys(TShiftState Shift) {
  uintptr_t Keys = 0;
  for (const TKeyFlag& F : MouseFlags)
    if (InShiftState(Shift, F.State)) Keys |= F.Flag;
  return Keys;
}

int64_t ShiftStateToKeyData(TShiftState Shift) {
  int64_t Data = 0;
  for (const TDataFlag& F : KeyDataFlags)
    if (InShiftState(Shift, F.State)) Data |= F.Flag;
  return Data;
}

}  // namespace lcl
