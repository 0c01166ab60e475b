// A stub of the binding's API surface, enough to compile and vet generated
// Go code in the tests. It does nothing at run time.
package types

type Char uint16
type PHintInfo uintptr
type SmallInt int16
type TAlignInfo int32
type TBandPaintOptions int32
type TCellProcessType int32
type TCheckBoxState int32
type TCloseAction int32
type TCustomDrawStage int32
type TCustomDrawState int32
type TDateTime float64
type TDragState int32
type TGridDrawState int32
type THeaderSectionClass int32
type TImageIndex int32
type TItemChange int32
type TItemFind int32
type TLMKey struct{ CharCode uint16 }
type TLinkAction int32
type TLinkMouseInfo int32
type TListItemClass int32
type TListItemStates int32
type TModalResult int32
type TMouseButton int32
type TOwnerDrawState int32
type TPoint struct{ X, Y int32 }
type TPrintAction int32
type TRect struct{ Left, Top, Right, Bottom int32 }
type TScrollCode int32
type TSearchDirection int32
type TSectionTrackState int32
type TShiftState uint32
type TStatusPanelClass int32
type TSysLinkType int32
type TTreeNodeChangeReason int32
type TTreeNodeClass int32
type TUDBtnType int32
type TUTF8Char string
type TUpDownDirection int32
