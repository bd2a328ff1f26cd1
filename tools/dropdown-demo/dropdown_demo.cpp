// Drop-downs on a window: a meter list that can be typed in, with a header
// and a footer whose OK and Cancel buttons close it, a unit list that can
// only be chosen from, a bordered one, and three typed edits (money with two
// decimals, a hex address after a fixed "0x", a rate of at most three
// integer digits) and a calculator. The line at the bottom
// tells what the last drop-down did. --dark shows them under the Fusion
// style with a dark palette.
#include "MultiColumnDemo.h"
#include "controls/dropdown/CalculatorDropDown.h"
#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/DropDownForm.h"
#include "dock_and_keys.h"
#include "item_dropdowns.h"
#include "panel_dropdowns.h"
#include "pictured_tabs.h"
#include "platform/draw/Fonts.h"
#include "tests/support/DarkPalette.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace {

using controls::TExCustomDropDown;

// A drop-down whose popup is a list: Enter or a double click takes the
// current item, Escape leaves the text as it was.
class TListDropDown : public TExCustomDropDown {
public:
    // Keeps the items until the popup list is first built.
    TListDropDown(TConstructKey key, QWidget *parent, QStringList items)
        : TExCustomDropDown(key, parent), m_items(std::move(items))
    {
    }

protected:
    // Builds the list once, on the first call, inside the drop-down form that the base call
    // prepares; 198 by 160 pixels leaves room for ten rows of 16.
    void EnsureDropDownForm() override
    {
        TExCustomDropDown::EnsureDropDownForm();
        if (m_list)
            return;
        m_list = new QListWidget(DropDownForm());
        m_list->addItems(m_items);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->resize(198, 16 * 10);
        // A double click closes without cancelling, so CloseDropDown takes the double-clicked
        // current item.
        QObject::connect(m_list, &QListWidget::itemDoubleClicked, m_list, [this] { HideDropDown(false); });
        SetDropDownControl(m_list);
        SetFocusControl(m_list);
    }
    // Relies on EnsureDropDownForm having built m_list. Selects the item whose text matches
    // exactly, or else the first one: Meter 3 (heat, 0x1003) selects the third meter, and a text
    // matching no item selects item 0.
    void PrepareDropDown() override
    {
        TExCustomDropDown::PrepareDropDown();
        const auto found = m_list->findItems(Text(), Qt::MatchExactly);
        m_list->setCurrentItem(found.isEmpty() ? m_list->item(0) : found.first());
    }
    void CloseDropDown(bool cancel) override
    {
        // Only a kept close made while still dropped down copies the item, and it does so before
        // the base call closes the popup.
        if (!cancel && DroppedDown() && m_list->currentItem())
            setText(m_list->currentItem()->text());
        TExCustomDropDown::CloseDropDown(cancel);
    }

private:
    QStringList m_items;
    QListWidget *m_list = nullptr;
};

// Hooks a drop-down's close and change to the status line; the name is copied into each handler,
// and the Sender is taken to be the drop-down itself.
void report(QLabel &status, TExCustomDropDown &dropDown, const QString &name)
{
    QPointer<QLabel> line(&status);
    dropDown.OnDropUp = [line, name](QObject *Sender, bool cancelled) {
        if (line)
            line->setText(QStringLiteral("%1 closed %2: \"%3\"")
                              .arg(name, cancelled ? QStringLiteral("cancelled") : QStringLiteral("kept"),
                                   static_cast<TExCustomDropDown *>(Sender)->Text()));
    };
    dropDown.OnChange = [line, name](QObject *Sender) {
        if (line)
            line->setText(
                QStringLiteral("%1 changed: \"%2\"").arg(name, static_cast<TExCustomDropDown *>(Sender)->Text()));
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The style and palette are set before any widget is made, so every control is created under
    // them.
    if (app.arguments().contains(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(testsupport::darkPalette());
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Drop-down demo"));
    window.setFont(platform::makeFont(QStringLiteral("Tahoma"), 8));
    window.resize(620, 360);

    QStringList meters;
    // Zero-padded four-digit hex, so meter 1 is 0x1001 and meter 20 is 0x1014, the same text the
    // meter's own setText uses for meter 3.
    for (int i = 1; i <= 20; ++i)
        meters << QStringLiteral("Meter %1 (heat, 0x%2)").arg(i).arg(0x1000 + i, 4, 16, QChar(u'0'));
    auto *status = new QLabel(&window);
    status->setGeometry(10, 330, 600, 20);

    auto *meter = TExCustomDropDown::create<TListDropDown>(&window, meters);
    meter->setObjectName(QStringLiteral("meter"));
    meter->move(110, 20);
    meter->setLabelCaption(QStringLiteral("Meter"));
    meter->setText(QStringLiteral("Meter 3 (heat, 0x1003)"));
    report(*status, *meter, QStringLiteral("Meter"));
    // The header caption carries bold markup; clicks on its Sort button reach
    // OnDropDownHeaderButtonClick with the button's index.
    meter->DropDownHeader().Caption = QStringLiteral("<b>Meters</b> found: 20");
    meter->DropDownHeader().Buttons().Add()->setCaption(QStringLiteral("Sort"));
    meter->DropDownFooter().Caption = QStringLiteral("Pick one");
    controls::TFooterButton *ok = meter->DropDownFooter().Buttons().Add();
    ok->setCaption(QStringLiteral("OK"));
    // OK and Cancel close the popup through their modal results, 1 and 2.
    ok->setModalResult(1);
    controls::TFooterButton *cancel = meter->DropDownFooter().Buttons().Add();
    cancel->setCaption(QStringLiteral("Cancel"));
    cancel->setModalResult(2);
    meter->OnDropDownHeaderButtonClick = [status](QObject *, int index) {
        status->setText(QStringLiteral("Header button %1 clicked").arg(index));
    };

    auto *unit = TExCustomDropDown::create<TListDropDown>(
        &window, QStringList{"Wh", "kWh", "MWh", "J", "kJ", "MJ", "GJ", "m3", "l", "W", "kW"});
    unit->setObjectName(QStringLiteral("unit"));
    unit->move(110, 70);
    unit->setEditorEnabled(false);
    unit->setLabelCaption(QStringLiteral("Unit"));
    unit->setLabelPosition(controls::TLabelPosition::lpLeftCenter);
    unit->setText(QStringLiteral("kWh"));
    report(*status, *unit, QStringLiteral("Unit"));
    unit->DropDownHeader().setVisible(false);
    unit->DropDownFooter().setVisible(false);

    auto *bordered = TExCustomDropDown::create<TListDropDown>(&window, meters);
    bordered->setObjectName(QStringLiteral("bordered"));
    bordered->move(110, 140);
    // Red border at rest and blue with focus; dpUp opens the popup above the field.
    bordered->setBorderColor(platform::clRed);
    bordered->setFocusBorderColor(platform::clBlue);
    bordered->setDropPosition(controls::dpUp);
    bordered->setLabelCaption(QStringLiteral("Opens upwards"));
    bordered->setLabelPosition(controls::TLabelPosition::lpTopLeft);
    report(*status, *bordered, QStringLiteral("Bordered"));
    bordered->DropDownHeader().setVisible(false);
    bordered->DropDownFooter().Caption = QStringLiteral("Drag the corner to resize");

    auto *price = TExCustomDropDown::create<TListDropDown>(&window, QStringList{"0.00", "9.99", "1,234.50"});
    price->setObjectName(QStringLiteral("price"));
    price->move(400, 20);
    price->setEditType(controls::etMoney);
    price->setPrecision(2);
    price->setSigned(true);
    // Money type with two decimals and a sign allowed; the text 1234.5 is given without its second
    // decimal.
    price->setText(QStringLiteral("1234.5"));
    price->setLabelCaption(QStringLiteral("Price"));
    price->DropDownHeader().setVisible(false);
    price->DropDownFooter().setVisible(false);
    price->resize(180, 21);
    report(*status, *price, QStringLiteral("Price"));

    auto *address = TExCustomDropDown::create<TListDropDown>(&window, QStringList{"1F", "FE", "FD00"});
    address->setObjectName(QStringLiteral("address"));
    address->move(400, 70);
    address->setEditType(controls::etHex);
    // The hex edit shows the fixed 0x before the digits, so the text holds only fd00.
    address->setPrefix(QStringLiteral("0x"));
    address->setText(QStringLiteral("fd00"));
    address->setLabelCaption(QStringLiteral("Address"));
    address->DropDownHeader().setVisible(false);
    address->DropDownFooter().setVisible(false);
    address->resize(180, 21);
    report(*status, *address, QStringLiteral("Address"));

    // Three integer digits at most: Delete on the point does not join the
    // decimals on.
    auto *rate = TExCustomDropDown::create<TListDropDown>(&window, QStringList{"1.00", "12.50", "123.45"});
    rate->setObjectName(QStringLiteral("rate"));
    rate->move(400, 105);
    rate->setEditType(controls::etFloat);
    rate->setPrecision(2);
    rate->setLengthLimit(3);
    rate->setText(QStringLiteral("123.45"));
    rate->DropDownHeader().setVisible(false);
    rate->DropDownFooter().setVisible(false);
    rate->resize(180, 21);
    report(*status, *rate, QStringLiteral("Rate"));

    // A calculator drop-down, reported in the same way as the lists.
    auto *amount = TExCustomDropDown::create<controls::TExCalculatorDropdown>(&window);
    amount->setObjectName(QStringLiteral("amount"));
    amount->move(110, 190);
    amount->setLabelCaption(QStringLiteral("Amount"));
    amount->setLabelPosition(controls::TLabelPosition::lpLeftCenter);
    report(*status, *amount, QStringLiteral("Amount"));

    // The other groups are added last; addDockAndKeys enlarges the window to at least 900 by 560
    // for its controls.
    addPanelDropDowns(window, *status);
    addMultiColumnDemo(window, *status);
    addItemDropDowns(window, *status);
    addDockAndKeys(window, *status);
    addPicturedTabs(window);

    window.show();
    // Focus goes to the meter field after show, once the window is on screen.
    meter->setFocus();
    return app.exec();
}
