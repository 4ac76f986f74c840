#pragma once
// Forward declarations of the widget kit, for headers that hold pointers to
// its controls without needing their definitions.

namespace vorn::ui {

class AlignEdit;
class BrowseModel;
class ButtonGrid;
class Calculator;
class CheckBox;
class CodeEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class DescLabel;
class DescPanel;
class GroupModel;
class LongOperation;
class LookupButton;
class Memo;
class MonthCalendar;
class PageControl;
class ResultSetModel;
class RowsetModel;
class SideBar;
class StatusBar;
class TableCursor;
class ToolButton;
class WorkGrid;
struct AppHooks;
struct GridBand;
struct GridColumn;
struct SeekRequest;

} // namespace vorn::ui
