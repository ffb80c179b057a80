// The settings dialog's widgets.
#include "ui/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/state/state_record.h"
#include "core/state/window_placement.h"
#include "korvel/cp1251.h"
#include "ui/dialog_placement.h"

namespace korvel::ui {
namespace {

// The comment fields are cut to this many characters when their text is copied into the view
// state; the widget itself can hold more.
constexpr int kMemoLimit = 500;
constexpr int kTreeMinWidth = 230;  // the tree never narrower than this
// Dates are held in the view as days counted from this day. For example, 1900-01-01 is 2.0, and
// Sync floors the value back to a date.
const QDate kDayZero(1899, 12, 30);

QString FromCp(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }
std::string ToCp(const QString& text) { return Utf8ToCp1251(text.toStdString()); }
// Turns a UTF-8 literal written in the source into a QString.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Line edits with these names get their keys filtered by eventFilter, and their changes go to
// NumericEditChanged.
bool IsNumericEdit(const std::string& name)
{
    return name == "Edit_JournalKeep" || name == "Edit_ArchKeep" || name == "Edit_Press" || name == "Edit_Press2";
}

// A page's layout: controls one below the other.
QVBoxLayout* Column(QWidget* page)
{
    // Aligning to the top keeps a page's controls packed at its top, not spread over its height.
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

}  // namespace

// The order matters: Build registers every widget in widgets_, FormCreate fills the view state for
// the main window's active page, and Sync then writes that state into the widgets.
TForm_Property::TForm_Property(core::Program& program, logic::CalcTypeCaptions& captions, logic::SettingsHost& host,
                               UiServices& ui, logic::SettingsView::Services services, int mainActivePage,
                               QWidget* parent)
    : QDialog(parent), program_(program), host_(host), ui_(ui), view_(program, captions, std::move(services))
{
    setObjectName("Form_Property");
    setWindowTitle(U("Настройки программы"));
    resize(720, 560);
    Build();
    view_.FormCreate(mainActivePage);
    Sync();
    // finished fires on both accept and reject, so the position is saved whichever way the dialog
    // closes.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    // The position is restored from the current instrument's settings slot; CurInstrument is
    // dereferenced, so it must be set.
    RestoreDialogPosition(*this, *program_.CurInstrument, core::kSlotSettings);
}

TForm_Property::~TForm_Property() = default;

// Add registers the widget under its name and connects its change signal to write view_[name]
// before calling Changed. Check boxes, groups, radios, combos and spin boxes write Value; line and
// memo edits write Text; date edits write Date.
template <typename W>
W* TForm_Property::Add(W* widget, const char* name)
{
    widget->setObjectName(name);
    // The name is the key in widgets_, so a second widget with the same name replaces the first
    // entry.
    widgets_[name] = widget;
    const std::string key = name;
    if constexpr (std::is_same_v<W, QCheckBox>) {
        // clicked fires only on a user's click, never on Sync's setChecked.
        connect(widget, &QCheckBox::clicked, this, [this, key, widget] {
            view_[key].Value = widget->isChecked() ? 1 : 0;
            Changed(key);
        });
    } else if constexpr (std::is_same_v<W, QGroupBox>) {
        // toggled also fires on setChecked, which is why Sync blocks each widget's signals while
        // writing it.
        connect(widget, &QGroupBox::toggled, this, [this, key](bool checked) {
            view_[key].Value = checked ? 1 : 0;
            Changed(key);
        });
    } else if constexpr (std::is_same_v<W, QRadioButton>) {
        connect(widget, &QRadioButton::toggled, this, [this, key, widget] {
            view_[key].Value = widget->isChecked() ? 1 : 0;
            Changed(key);
        });
    } else if constexpr (std::is_same_v<W, QComboBox>) {
        connect(widget, &QComboBox::currentIndexChanged, this, [this, key](int index) {
            view_[key].Value = index;
            Changed(key);
        });
    } else if constexpr (std::is_same_v<W, QSpinBox>) {
        // Every spin box added here holds 4 to 8 and does not wrap.
        widget->setRange(4, 8);
        widget->setWrapping(false);
        connect(widget, &QSpinBox::valueChanged, this, [this, key](int value) {
            view_[key].Value = value;
            Changed(key);
        });
    } else if constexpr (std::is_same_v<W, QLineEdit>) {
        connect(widget, &QLineEdit::textChanged, this, [this, key](const QString& text) {
            view_[key].Text = ToCp(text);
            Changed(key);
        });
        // Only the four numeric edits get the key filter.
        if (IsNumericEdit(key)) widget->installEventFilter(this);
    } else if constexpr (std::is_same_v<W, QPlainTextEdit>) {
        // A memo writes its Text but never calls Changed, so no Sync follows. Typing 600
        // characters stores only the first 500.
        connect(widget, &QPlainTextEdit::textChanged, this, [this, key, widget] {
            // A comment field holds 500 characters.
            view_[key].Text = ToCp(widget->toPlainText().left(kMemoLimit));
        });
    } else if constexpr (std::is_same_v<W, QToolButton>) {
        widget->setText("...");
        connect(widget, &QToolButton::clicked, this, [this, key] {
            // The protocol's begin and end buttons go to SpeedButton_BegClick. Every other tool
            // button goes to SpeedButton_MixClick with its own name.
            if (key == "SpeedButton_Beg" || key == "SpeedButton_End") SpeedButton_BegClick(key);
            else SpeedButton_MixClick(key);
        });
    } else if constexpr (std::is_same_v<W, QDateEdit>) {
        widget->setCalendarPopup(true);
        connect(widget, &QDateEdit::dateChanged, this, [this, key](const QDate& date) {
            // Stores the day count without calling Changed. For example, 1900-01-01 gives daysTo =
            // 2.
            view_[key].Date = static_cast<double>(kDayZero.daysTo(date));
        });
    }
    return widget;
}

void TForm_Property::Changed(const std::string& name)
{
    // Changes that arise while Sync is writing the widgets are not handled a second time.
    if (syncing_) return;
    // The first match wins. CheckBox_DigitNoGost is matched exactly before the CheckBox_Digit
    // prefix test below, so it never reaches DigitClick.
    if (name == "ComboBox_TypeCalc") view_.ComboBox_TypeCalcChange();
    else if (name == "CheckBox_GOST31369") view_.CheckBox_GOST31369Click();
    else if (name == "CheckBox_DigitNoGost") view_.CheckBox_DigitNoGostClick();
    else if (name == "CheckBox_ChromStream") view_.CheckBox_ChromStreamClick();
    else if (name == "ComboBox_NumChrom") view_.ComboBox_NumChromChange();
    else if (name.rfind("CheckBox_Digit", 0) == 0) view_.DigitClick(name);
    else if (IsNumericEdit(name)) view_.NumericEditChanged(name);
    else if (name == "CheckBox_BegProt" || name == "CheckBox_EndProt") view_.ProtocolBoxClick(name);
    else if (name == "GroupBox_ArchPeriodHand") view_.GroupBox_ArchPeriodHandCheckBoxClick();
    else if (name.rfind("GroupBox_", 0) == 0) {
        // the group's contents follow its check box (Sync)
    } else {
        // Names not listed return without a Sync.
        return;  // a plain value: nothing else depends on it
    }
    // After a handler runs, every widget is refreshed, because the handler may change the
    // visibility, enabling or values of others.
    Sync();
}

void TForm_Property::Sync()
{
    syncing_ = true;
    // For each registered widget, visibility, enabling and value are set from view_ with that
    // widget's signals blocked.
    for (auto& [name, widget] : widgets_) {
        const logic::ControlState& state = view_[name];
        const QSignalBlocker blocker(widget);
        widget->setVisible(state.Visible);
        widget->setEnabled(state.Enabled);
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setChecked(state.Value != 0);
            // A check box's caption is replaced only when the view supplies a non-empty one.
            if (!state.Caption.empty()) box->setText(FromCp(state.Caption));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            // Only checkable groups carry a value.
            if (group->isCheckable()) group->setChecked(state.Value != 0);
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // Both buttons of a pair may start unchecked.
            radio->setAutoExclusive(false);
            radio->setChecked(state.Value != 0);
            radio->setAutoExclusive(true);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStringList items;
            for (const std::string& item : state.Items) items << FromCp(item);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            // The items are reloaded only when the list differs, so an unchanged combo is not
            // cleared.
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            // A value at or past the item count selects nothing. For example, value 3 with 3 items
            // gives index -1.
            combo->setCurrentIndex(state.Value < combo->count() ? state.Value : -1);
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            spin->setValue(state.Value);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Text is set only when it differs, because setText would move the cursor of an edit
            // the user is typing in, and Sync runs after each numeric edit.
            if (edit->text() != FromCp(state.Text)) edit->setText(FromCp(state.Text));
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            if (memo->toPlainText() != FromCp(state.Text)) memo->setPlainText(FromCp(state.Text));
        } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
            // The fraction of a day is dropped. For example, 2.75 floors to 2, which is
            // 1900-01-01.
            date->setDate(kDayZero.addDays(static_cast<qint64>(std::floor(state.Date))));
        }
    }
    // Runs after the per-widget states: children of unchecked checkable groups are then disabled
    // as well.
    EnableCheckedGroups();
    for (int page = 0; page < logic::kSettingsPageCount; ++page) {
        const std::string name = logic::kSettingsPageNames[static_cast<std::size_t>(page)];
        const std::string& caption = view_[name].Caption;
        if (!caption.empty()) pages_->setTabText(page, FromCp(caption));
        // Only the tab of the page in view is visible; the tab widget serves as stacked pages, and
        // the tree picks which page shows.
        pages_->setTabVisible(page, static_cast<logic::SettingsPage>(page) == view_.PageInView());
    }
    pages_->setCurrentIndex(static_cast<int>(view_.PageInView()));
    {
        const QSignalBlocker blocker(tree_);
        // The tree is rebuilt from the view's nodes on every Sync, with its signals blocked so the
        // rebuild does not call TreeChanged.
        tree_->clear();
        for (const logic::TreeNode& node : view_.Nodes())
            tree_->addTopLevelItem(new QTreeWidgetItem(QStringList{FromCp(node.Caption)}));
        if (QTreeWidgetItem* selected = tree_->topLevelItem(view_.SelectedNode())) tree_->setCurrentItem(selected);
        // As wide as the longest caption of the nodes in force, with the
        // margins an item draws its text in.
        int widest = 0;
        for (int node = 0; node < tree_->topLevelItemCount(); ++node)
            widest = std::max(widest, tree_->fontMetrics().horizontalAdvance(tree_->topLevelItem(node)->text(0)));
        // The text margin comes from the style's focus frame margin plus 1.
        const int textMargin = tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree_) + 1;
        constexpr int kSpare = 4;
        // For example, widest 250, margin 3 and frame 1 give 250 + 6 + 2 + 4 = 262, which exceeds
        // 230.
        tree_->setFixedWidth(std::max(kTreeMinWidth, widest + 2 * textMargin + 2 * tree_->frameWidth() + kSpare));
    }
    syncing_ = false;
}

void TForm_Property::TreeChanged()
{
    // The index of the current top-level item, or -1 when none is current.
    const int node = tree_->indexOfTopLevelItem(tree_->currentItem());
    // A refused change puts the selection back.
    view_.SelectNode(node);
    Sync();
}

bool TForm_Property::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool ctrlHeld = key->modifiers().testFlag(Qt::ControlModifier);
    // Ctrl combinations, keys with no text and the Delete character reach the edit without being
    // judged.
    if (ctrlHeld || text.isEmpty() || text.at(0) == QChar(127)) return false;  // shortcuts and editing keys
    // Any non-ASCII first character is handed to the view as '\x01', so every such character
    // reaches it as that one byte.
    const char typed = text.at(0).unicode() < 128 ? static_cast<char>(text.at(0).unicode()) : '\x01';
    const std::string name = edit->objectName().toStdString();
    // The view's answer decides the key. No value swallows it, the same character lets the edit
    // insert it, and any other character is inserted in its place.
    const std::optional<char> taken = view_.NumericKey(name, typed, edit->cursorPosition(), false);
    if (!taken) return true;
    if (*taken == typed) return false;
    edit->insert(QString(QChar(*taken)));
    return true;
}

void TForm_Property::Build()
{
    tree_ = new QTreeWidget;
    tree_->setObjectName("TreeView_Property");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    // The tree starts at its minimum width; Sync widens it to fit the node captions.
    tree_->setFixedWidth(kTreeMinWidth);
    pages_ = new QTabWidget;
    pages_->setObjectName("PageControl_Property");
    // The order must match kSettingsPageNames and the SettingsPage values, because Sync takes tab
    // index i as page i.
    const std::pair<QWidget*, const char*> pages[] = {
        {BuildGeneral(), "Общие настройки"},   {BuildCalc(), ""},
        {BuildCalc2(), ""},                     {BuildGrad(), "Контроль градуировки"},
        {BuildAccuracy(), ""},                  {BuildFirstGrad(), "Первичная градуировка"},
        {BuildLineDet(), "Линейность детектора"}, {BuildArchive(), "Архивы"},
    };
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        pages[i].first->setObjectName(logic::kSettingsPageNames[i]);
        // Pages with an empty caption get their tab text from the view during Sync.
        pages_->addTab(pages[i].first, U(pages[i].second));
    }
    auto* ok = new QPushButton(U("ОК"));
    ok->setObjectName("Button_OK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(U("Отмена"));
    cancel->setObjectName("Button_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* body = new QHBoxLayout;
    body->addWidget(tree_);
    body->addWidget(pages_, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(body, 1);
    main->addLayout(buttons);
    // Moves in the tree made by the user go to TreeChanged; Sync's rebuild is kept out by the
    // syncing_ flag.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!syncing_) TreeChanged();
    });
    // A click the checks refuse still selects the clicked node after the
    // change was undone: the highlight stays on the page in view.
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        QTreeWidgetItem* current = tree_->currentItem();
        if (syncing_ || current == nullptr) return;
        // When the selection is anything other than just the current item, the current item is
        // selected again.
        if (tree_->selectedItems() != QList<QTreeWidgetItem*>{current}) tree_->setCurrentItem(current);
    });
    connect(ok, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    // Cancel goes through the overridden reject, so the view hears of it before the dialog closes.
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

QWidget* TForm_Property::BuildGeneral()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    auto* gradFile = Add(new QGroupBox(U("Поверочная газовая смесь ")), "GroupBox_GradFile");
    // Being checkable, the group writes its Value through the toggled connection made in Add.
    gradFile->setCheckable(true);
    auto* mixRow = new QHBoxLayout(gradFile);
    mixRow->addWidget(Add(new QLineEdit, "Edit_Mix"));
    mixRow->addWidget(Add(new QToolButton, "SpeedButton_Mix"));
    // The mixture path is read-only; only the tool button beside it changes it.
    qobject_cast<QLineEdit*>(widgets_["Edit_Mix"])->setReadOnly(true);
    layout->addWidget(gradFile);
    auto* form = new QFormLayout;
    form->addRow(U("Номер прибора"), Add(new QComboBox, "ComboBox_NumChrom"));
    form->addRow(U("Метод расчета"), Add(new QComboBox, "ComboBox_TypeCalc"));
    auto* keep = Add(new QLineEdit, "Edit_JournalKeep");
    // At most 5 characters, and eventFilter judges each key typed.
    keep->setMaxLength(5);
    form->addRow(U("Хранить журнал, дни "), keep);
    layout->addLayout(form);
    // Each check box is registered under its name with the caption given beside it.
    for (const auto& [name, caption] : {std::pair{"CheckBox_GeneralBook", "Общая папка хроматограмм"},
                                        {"CheckBox_DigitNoGost", "Отключить округление по ГОСТ"},
                                        {"CheckBox_Sum100Percent", "Выравнивать результаты на 100%"},
                                        {"CheckBox_Sound", "Звуковой сигнал ошибок ввода"},
                                        {"CheckBox_Lims", "Отчет для Lims"},
                                        {"CheckBox_SimplePrint", "Упрощенная печать"},
                                        {"CheckBox_NoStopPacket", "Не останавливать досрочно пакет"},
                                        {"CheckBox_ChromStream", "Потоковый хроматограф"},
                                        {"CheckBox_Press", "Корректировать на давление"},
                                        {"CheckBox_Temp", "Корректировать на температуру"},
                                        {"CheckBox_GOST31369", "Расчет по ГОСТ 31369-2021"}})
        layout->addWidget(Add(new QCheckBox(U(caption)), name));
    // Two rows, each with a check box, a read-only path and a browse button.
    for (const auto& [box, edit, button, caption] :
         {std::tuple{"CheckBox_BegProt", "Edit_FileBeg", "SpeedButton_Beg", "Заголовок протокола"},
          std::tuple{"CheckBox_EndProt", "Edit_FileEnd", "SpeedButton_End", "Окончание протокола"}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(Add(new QCheckBox(U(caption)), box));
        auto* path = Add(new QLineEdit, edit);
        path->setReadOnly(true);
        row->addWidget(path, 1);
        row->addWidget(Add(new QToolButton, button));
        layout->addLayout(row);
    }
    return page;
}

QWidget* TForm_Property::BuildCalc()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    for (const auto& [name, caption] : {std::pair{"CheckBox_Grad", "Данные о градуировке"},
                                        {"CheckBox_Condition", "Условия расчета"},
                                        {"CheckBox_BeginDataCalc", "Таблица исходных данных"},
                                        {"CheckBox_CompGOST31371", "Таблица компонентов ГОСТ 31371"},
                                        {"CheckBox_CompGOST31369", "Таблица компонентов ГОСТ 31369"},
                                        {"CheckBox_IdealGasCalc", "Данные идеального газа"},
                                        {"CheckBox_KCalCalc", "Параметры газа в ккал/м3"},
                                        {"CheckBox_OnlyAnalyzeChrom1", "Выводить только хромат-мы анализа"}})
        layout->addWidget(Add(new QCheckBox(U(caption)), name));
    auto* digits = new QHBoxLayout;
    digits->addWidget(Add(new QCheckBox(U("Округлять данные до")), "CheckBox_DigitCalc"));
    digits->addWidget(Add(new QSpinBox, "Edit_NumDigitCalc"));
    digits->addStretch();
    layout->addLayout(digits);
    auto* air = new QGroupBox(U("Воздух"));
    // This group is named but not registered through Add, so view state neither hides nor disables
    // it.
    air->setObjectName("GroupBox_AirCalc");
    auto* airRow = new QHBoxLayout(air);
    airRow->addWidget(Add(new QRadioButton(U("Не корректировать")), "RadioButton_Air1Calc"));
    airRow->addWidget(Add(new QRadioButton(U("Корректировать")), "RadioButton_Air2Calc"));
    layout->addWidget(air);
    auto* form = new QFormLayout;
    form->addRow(U("Температура сгорания"), Add(new QComboBox, "ComboBox_FireCalc"));
    form->addRow(U("Температура измерения"), Add(new QComboBox, "ComboBox_Mesur"));
    // The labels are registered, so the view can hide or disable them; labels that are not
    // registered always show.
    form->addRow(Add(new QLabel(U("Нормализация")), "Label_TypeNorm"), Add(new QComboBox, "ComboBox_TypeNorm"));
    form->addRow(Add(new QLabel(U("Паспорт")), "Label_Passport"), Add(new QComboBox, "ComboBox_Passport"));
    form->addRow(Add(new QLabel(U("Давление измерения, кПа")), "Label_Press"), Add(new QLineEdit, "Edit_Press"));
    layout->addLayout(form);
    layout->addWidget(new QLabel(U("Комментарий")));
    layout->addWidget(Add(new QPlainTextEdit, "Memo_Calc"));
    return page;
}

QWidget* TForm_Property::BuildCalc2()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    for (const auto& [name, caption] : {std::pair{"CheckBox_Condition2", "Условия расчета"},
                                        {"CheckBox_BeginDataCalc2", "Таблица исходных данных"},
                                        {"CheckBox_CompGOST31369_2", "Таблица компонентов"},
                                        {"CheckBox_IdealGasCalc2", "Данные идеального газа"},
                                        {"CheckBox_KCalCalc2", "Данные в ккал/м3"},
                                        {"CheckBox_OnlyAnalyzeChrom2", "Выводить только хромат-мы анализа"}})
        layout->addWidget(Add(new QCheckBox(U(caption)), name));
    auto* digits = new QHBoxLayout;
    // On this page the rounding caption is a plain label, not a check box.
    digits->addWidget(new QLabel(U("Округлять данные до")));
    digits->addWidget(Add(new QSpinBox, "Edit_NumDigitCalc2"));
    digits->addStretch();
    layout->addLayout(digits);
    // Unlike the first calculation page, this air group is registered, so its visibility and
    // enabling follow the view.
    auto* air = Add(new QGroupBox(U("Воздух")), "GroupBox_AirCalc2");
    auto* airRow = new QHBoxLayout(air);
    airRow->addWidget(Add(new QRadioButton(U("Не корректировать")), "RadioButton_Air1Calc2"));
    airRow->addWidget(Add(new QRadioButton(U("Корректировать,")), "RadioButton_Air2Calc2"));
    layout->addWidget(air);
    auto* form = new QFormLayout;
    form->addRow(U("Температура сгорания"), Add(new QComboBox, "ComboBox_FireCalc2"));
    form->addRow(U("Температура измерения"), Add(new QComboBox, "ComboBox_Mesur2"));
    form->addRow(Add(new QLabel(U("Давление измерения, кПа")), "Label_Press2"), Add(new QLineEdit, "Edit_Press2"));
    layout->addLayout(form);
    layout->addWidget(new QLabel(U("Комментарий")));
    layout->addWidget(Add(new QPlainTextEdit, "Memo_Calc2"));
    return page;
}

QWidget* TForm_Property::BuildGrad()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    auto* group = Add(new QGroupBox(U(" Контрольная газовая смесь ")), "GroupBox_Grad12");
    auto* row = new QHBoxLayout(group);
    row->addWidget(Add(new QLineEdit, "Edit_Grad12"));
    row->addWidget(Add(new QToolButton, "SpeedButton_Grad12"));
    qobject_cast<QLineEdit*>(widgets_["Edit_Grad12"])->setReadOnly(true);
    layout->addWidget(group);
    auto* digits = new QHBoxLayout;
    digits->addWidget(Add(new QCheckBox(U("Округлять данные до")), "CheckBox_DigitGrad"));
    // Both the check box and the label are registered, so the view's state decides which of them
    // is shown.
    digits->addWidget(Add(new QLabel(U("Округлять данные до")), "Label_DigitGrad"));
    digits->addWidget(Add(new QSpinBox, "Edit_NumDigitGrad"));
    digits->addStretch();
    layout->addLayout(digits);
    // Created without a caption; Sync sets the text when the view supplies one.
    layout->addWidget(Add(new QCheckBox, "CheckBox_WriteGrad"));
    layout->addWidget(Add(new QCheckBox(U("Кислород с азотом не делятся")), "CheckBox_GradN2O2"));
    layout->addWidget(new QLabel(U("Комментарий")));
    layout->addWidget(Add(new QPlainTextEdit, "Memo_Grad"));
    return page;
}

QWidget* TForm_Property::BuildAccuracy()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    auto* group = Add(new QGroupBox(U(" Контрольная газовая смесь ")), "GroupBox_ControlFile");
    auto* row = new QHBoxLayout(group);
    row->addWidget(Add(new QLineEdit, "Edit_Control"));
    row->addWidget(Add(new QToolButton, "SpeedButton_Control"));
    qobject_cast<QLineEdit*>(widgets_["Edit_Control"])->setReadOnly(true);
    layout->addWidget(group);
    layout->addWidget(Add(new QCheckBox(U("Добавить таблицу исходных данных")), "CheckBox_BeginDataAccuracy"));
    auto* digits = new QHBoxLayout;
    digits->addWidget(Add(new QCheckBox(U("Округлять данные до")), "CheckBox_DigitAccuracy"));
    digits->addWidget(Add(new QSpinBox, "Edit_NumDigitAccuracy"));
    digits->addStretch();
    layout->addLayout(digits);
    layout->addWidget(Add(new QCheckBox(U("Кислород с азотом не делятся")), "CheckBox_AccuracyN2O2"));
    layout->addWidget(new QLabel(U("Комментарий")));
    layout->addWidget(Add(new QPlainTextEdit, "Memo_Accuracy"));
    return page;
}

QWidget* TForm_Property::BuildFirstGrad()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    auto* form = new QFormLayout;
    form->addRow(Add(new QLabel(U("Отбраковка выбросов")), "Label_Limit"), Add(new QComboBox, "ComboBox_Limit"));
    layout->addLayout(form);
    layout->addWidget(Add(new QCheckBox, "CheckBox_Correct"));
    layout->addWidget(Add(new QCheckBox(U("Кислород с азотом не делятся")), "CheckBox_FirstGradN2O2"));
    // This group is not made checkable, so Sync sets only its visibility and enabling.
    auto* group = Add(new QGroupBox, "GroupBox_FirstGrad");
    auto* digits = new QHBoxLayout(group);
    digits->addWidget(Add(new QCheckBox(U("Округлять данные до")), "CheckBox_DigitFirstGrad"));
    digits->addWidget(Add(new QSpinBox, "Edit_NumDigitFirstGrad"));
    digits->addStretch();
    layout->addWidget(group);
    layout->addWidget(new QLabel(U("Комментарий")));
    layout->addWidget(Add(new QPlainTextEdit, "Memo_FirstGrad"));
    return page;
}

QWidget* TForm_Property::BuildLineDet()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    auto* group = new QGroupBox(U(" ГСО-ИПГ "));
    auto* rows = new QVBoxLayout(group);
    // Five rows, Edit_LineDet1..5 and SpeedButton_LineDet1..5. Add copies each name before the
    // temporary string ends.
    for (int k = 1; k <= 5; ++k) {
        auto* row = new QHBoxLayout;
        const std::string edit = "Edit_LineDet" + std::to_string(k);
        const std::string button = "SpeedButton_LineDet" + std::to_string(k);
        auto* path = Add(new QLineEdit, edit.c_str());
        path->setReadOnly(true);
        row->addWidget(path);
        row->addWidget(Add(new QToolButton, button.c_str()));
        rows->addLayout(row);
    }
    layout->addWidget(group);
    layout->addWidget(Add(new QCheckBox(U("Таблица исходных данных")), "CheckBox_BeginDataLineDet"));
    auto* digits = new QHBoxLayout;
    digits->addWidget(new QLabel(U("Округлять данные до")));
    digits->addWidget(Add(new QSpinBox, "Edit_NumDigitLineDet"));
    digits->addStretch();
    layout->addLayout(digits);
    layout->addWidget(new QLabel(U("Комментарий")));
    layout->addWidget(Add(new QPlainTextEdit, "Memo_LineDet"));
    return page;
}

QWidget* TForm_Property::BuildArchive()
{
    auto* page = new QWidget;
    auto* layout = Column(page);
    auto* form = new QFormLayout;
    auto* plant = Add(new QLineEdit, "Edit_Plant");
    // Organisation and department names hold at most 99 characters each.
    plant->setMaxLength(99);
    auto* station = Add(new QLineEdit, "Edit_Station");
    station->setMaxLength(99);
    form->addRow(U("Организация"), plant);
    form->addRow(U("Подразделение"), station);
    form->addRow(U("Контрактный час"), Add(new QComboBox, "ComboBox_Hour"));
    layout->addLayout(form);
    auto* automatic = Add(new QGroupBox(U("Автоматический ")), "GroupBox_ArchAuto");
    // When this group is unchecked, EnableCheckedGroups disables the keep-days edit inside it.
    automatic->setCheckable(true);
    auto* automaticForm = new QFormLayout(automatic);
    auto* keep = Add(new QLineEdit, "Edit_ArchKeep");
    keep->setMaxLength(5);
    automaticForm->addRow(U("Хранить архив, дни "), keep);
    layout->addWidget(automatic);
    auto* periodic = Add(new QGroupBox(U("Периодический ")), "GroupBox_ArchPeriodHand");
    periodic->setCheckable(true);
    auto* periodicForm = new QFormLayout(periodic);
    periodicForm->addRow(U("Начало:"), Add(new QDateEdit, "DatePickerBeg"));
    periodicForm->addRow(U("Конец:"), Add(new QDateEdit, "DatePickerEnd"));
    auto* write = new QPushButton(U("Записать"));
    write->setObjectName("ButtonWrite");
    // Registered by hand, so view state sets its visibility and enabling, but its click goes
    // straight to ButtonWriteClick with no change handler.
    widgets_["ButtonWrite"] = write;
    connect(write, &QPushButton::clicked, this, [this] { ButtonWriteClick(); });
    periodicForm->addRow(write);
    layout->addWidget(periodic);
    return page;
}

void TForm_Property::EnableCheckedGroups()
{
    // Walks every checkable group box in the dialog, registered or not.
    for (const QGroupBox* group : findChildren<QGroupBox*>()) {
        if (!group->isCheckable()) continue;
        for (QWidget* child : group->findChildren<QWidget*>()) {
            const auto known = widgets_.find(child->objectName().toStdString());
            // A child without a registered name, such as a form's row label, counts as enabled. A
            // checked group with a child the view disables keeps it disabled, and an unchecked
            // group disables all its children.
            const bool enabled = known == widgets_.end() || view_[known->first].Enabled;
            child->setEnabled(group->isChecked() && enabled);
        }
    }
}

void TForm_Property::Button_OKClick()
{
    // The view runs the OK checks against the host. On success the dialog closes; otherwise Sync
    // shows whatever the view changed, and the dialog stays open.
    if (view_.Button_OKClick(host_)) {
        accept();
        return;
    }
    Sync();
}

void TForm_Property::reject()
{
    // The view is told of the cancel before the dialog closes; this covers both the Cancel button
    // and Escape.
    view_.Cancel(host_);
    QDialog::reject();
}

// Called from the finished signal, so the position is saved after both OK and Cancel.
void TForm_Property::FormClose() { SaveDialogPosition(*this, *program_.CurInstrument, core::kSlotSettings); }

}  // namespace korvel::ui
