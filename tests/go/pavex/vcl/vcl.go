// A stub of the binding's API surface, enough to compile and vet generated
// Go code in the tests. It does nothing at run time.
package vcl

type IObject interface{ Instance() uintptr }
type IComponent interface{ IObject }
type IControl interface{ IComponent }
type IWinControl interface{ IControl }

type TObject struct{ instance uintptr }

func (o *TObject) Instance() uintptr { return o.instance }

type TApplication struct{ TObject }

func (a *TApplication) CreateForm(fields ...interface{}) {}

var Application = &TApplication{}

func CreateResForm(owner IComponent, fields ...interface{})  {}
func CreateResFrame(owner IComponent, fields ...interface{}) {}

func RegisterFormResource(form interface{}, resource *[]byte) bool { return resource != nil }

func RunApp(values ...interface{}) {}

type TAction struct{ TObject }
type TActionList struct{ TObject }
type TBasicAction struct{ TObject }
type TBevel struct{ TObject }
type TBitBtn struct{ TObject }
type TBitmap struct{ TObject }
type TBoundLabel struct{ TObject }
type TButton struct{ TObject }
type TCalendar struct{ TObject }
type TCanvas struct{ TObject }
type TCheckBox struct{ TObject }
type TCheckComboBox struct{ TObject }
type TCheckGroup struct{ TObject }
type TCheckListBox struct{ TObject }
type TColorBox struct{ TObject }
type TColorButton struct{ TObject }
type TColorDialog struct{ TObject }
type TColorListBox struct{ TObject }
type TComboBox struct{ TObject }
type TComboBoxEx struct{ TObject }
type TComponent struct{ TObject }
type TControl struct{ TObject }
type TControlBar struct{ TObject }
type TCoolBar struct{ TObject }
type TCustomColorBox struct{ TObject }
type TCustomColorListBox struct{ TObject }
type TCustomHeaderControl struct{ TObject }
type TCustomImageList struct{ TObject }
type TDateTimePicker struct{ TObject }
type TDesignForm struct{ TObject }
type TDirectoryEdit struct{ TObject }
type TDragDockObject struct{ TObject }
type TDragObject struct{ TObject }
type TDrawGrid struct{ TObject }
type TEdit struct{ TObject }
type TFindDialog struct{ TObject }
type TFloatSpinEdit struct{ TObject }
type TFlowPanel struct{ TObject }
type TFontDialog struct{ TObject }
type TForm struct{ TObject }
type TFrame struct{ TObject }
type TGauge struct{ TObject }
type TGroupBox struct{ TObject }
type THeaderControl struct{ TObject }
type THeaderSection struct{ TObject }
type TImage struct{ TObject }
type TImageButton struct{ TObject }
type TImageList struct{ TObject }
type TLabel struct{ TObject }
type TLabeledEdit struct{ TObject }
type TLinkLabel struct{ TObject }
type TListBox struct{ TObject }
type TListColumn struct{ TObject }
type TListControlItem struct{ TObject }
type TListControlItems struct{ TObject }
type TListItem struct{ TObject }
type TListView struct{ TObject }
type TMainMenu struct{ TObject }
type TMaskEdit struct{ TObject }
type TMemo struct{ TObject }
type TMenuItem struct{ TObject }
type TMiniWebview struct{ TObject }
type TMonthCalendar struct{ TObject }
type TOpenDialog struct{ TObject }
type TOpenPictureDialog struct{ TObject }
type TPageControl struct{ TObject }
type TPageSetupDialog struct{ TObject }
type TPaintBox struct{ TObject }
type TPanel struct{ TObject }
type TPopupMenu struct{ TObject }
type TPrintDialog struct{ TObject }
type TPrinterSetupDialog struct{ TObject }
type TProgressBar struct{ TObject }
type TRadioButton struct{ TObject }
type TRadioGroup struct{ TObject }
type TReplaceDialog struct{ TObject }
type TRichEdit struct{ TObject }
type TSaveDialog struct{ TObject }
type TSavePictureDialog struct{ TObject }
type TScrollBar struct{ TObject }
type TScrollBox struct{ TObject }
type TSelectDirectoryDialog struct{ TObject }
type TShape struct{ TObject }
type TSpeedButton struct{ TObject }
type TSpinEdit struct{ TObject }
type TSpinEditEx struct{ TObject }
type TSplitter struct{ TObject }
type TStaticText struct{ TObject }
type TStatusBar struct{ TObject }
type TStatusPanel struct{ TObject }
type TStringGrid struct{ TObject }
type TStrings struct{ TObject }
type TTabSheet struct{ TObject }
type TTaskDialog struct{ TObject }
type TTimeEdit struct{ TObject }
type TTimer struct{ TObject }
type TToggleBox struct{ TObject }
type TToolBar struct{ TObject }
type TToolButton struct{ TObject }
type TTrackBar struct{ TObject }
type TTrayIcon struct{ TObject }
type TTreeNode struct{ TObject }
type TTreeView struct{ TObject }
type TUpDown struct{ TObject }
type TValueListEditor struct{ TObject }
type TWinControl struct{ TObject }
type TXButton struct{ TObject }
