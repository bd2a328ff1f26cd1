/*
 * Lays out the Scan & Decode window from two inputs: the converter's form type together with the
 * chosen scan method, and the display state. optionRows picks which option rows show and in what
 * order. Move_Object_Type_Form hides every direct child of the options panel, places each picked
 * row's label and field one pitch below the last, sizes the window and then calls Form_Style.
 * Form_Style runs again on each state change: it widens or narrows the options panel, shows the
 * wired or wireless results panel and shows that state's buttons. fillScanImages draws the tree's
 * level images and the grid's two padlocks.
 */
#include "scan/dialogs/ScanDecodeLayout.h"

#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "platform/draw/ImageList.h"
#include "platform/ui/Label.h"
#include "scan/dialogs/ScanDecodeDialog.h"
#include "scan/dialogs/ScanProgressList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSplitter>
#include <algorithm>
#include <array>

namespace scan {
namespace {

// Width of every option field except the port, cut-after and IP edits, which are narrowed to
// IpEditWidth afterwards.
constexpr int FieldWidth = 140;
constexpr int RowHeight = 21;

// A 16 by 16 round image; the circle's box starts at 2.5 so the one-pixel antialiased outline
// falls on pixel centres and stays sharp.
QPixmap disc(QColor fill, QColor edge)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(edge);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return picture;
}

// Qt counts arc angles in sixteenths of a degree: the closed lock's shackle sweeps 180 degrees
// from the right side over the top, and the open one stops 30 degrees short of the left side.
QPixmap padlock(QColor body, bool closed)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(body.darker(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRect(4, 1, 8, 9), 0, closed ? 180 * 16 : 150 * 16);
    painter.setPen(body.darker());
    painter.setBrush(body);
    painter.drawRect(QRect(3, 7, 10, 8));
    return picture;
}

} // namespace

// The wired rows serve both form types, and form type 1 puts the scan-method row on top. Worked:
// form 0 gives the 13 wired rows; form 1 wired gives 14, ScanMethod and then the same 13; form 1
// wireless gives its own 10, with port, mode and radio channel but without baud, parity or the
// wired-only options.
std::vector<OptionRow> optionRows(int formType, bool wirelessMethod)
{
    using R = OptionRow;
    const std::vector<OptionRow> wired{R::ScanBy,    R::HardwareType, R::IpAddress, R::ParametersTitle, R::Baud,
                                       R::Parity,    R::OptionsTitle, R::AppReset,  R::SndNke,          R::CutAfter,
                                       R::FixCField, R::CheckBcd,     R::RemoteScan};
    if (formType != 1)
        return wired;
    if (wirelessMethod)
        return {R::ScanMethod,   R::HardwareType, R::IpAddress,    R::Port,     R::ParametersTitle,
                R::WirelessMode, R::RadioChannel, R::OptionsTitle, R::CheckBcd, R::RemoteScan};
    std::vector<OptionRow> rows{R::ScanMethod};
    rows.insert(rows.end(), wired.begin(), wired.end());
    return rows;
}

// Form type 1 gets a client area 48 pixels taller than any other form type.
int scanClientHeight(int formType) { return formType == 1 ? 571 : 523; }

// The order of the Add calls sets each image's index: tree images 0 to 2 as commented, and grid
// images 0 (closed, red) and 1 (open, green).
void fillScanImages(platform::TImageList &tree, platform::TImageList &grid)
{
    tree.Add(disc(QColor(70, 110, 200), QColor(30, 50, 120)));    // a slave or meter
    tree.Add(disc(QColor(90, 180, 90), QColor(30, 90, 30)));      // a record
    tree.Add(disc(QColor(220, 220, 220), QColor(120, 120, 120))); // a detail line
    grid.Add(padlock(QColor(200, 40, 40), true));
    grid.Add(padlock(QColor(40, 150, 40), false));
}

void TFScanDecode::Move_Object_Type_Form()
{
    struct Placed {
        QWidget *label;
        QWidget *field;
    };
    // Maps a row to its label and its field; title rows, rows that are a check box alone and the
    // IP row have no single field, so their field is null.
    const auto widgetsOf = [this](OptionRow row) -> Placed {
        switch (row) {
        case OptionRow::ScanMethod:
            return {L_ScanMethod, CB_ScanMethod};
        case OptionRow::ScanBy:
            return {L_ScanBy, CB_ScanBy};
        case OptionRow::HardwareType:
            return {L_HardwareType, CB_HardwareType};
        case OptionRow::IpAddress:
            return {L_IP, nullptr};
        case OptionRow::Port:
            return {L_Port, E_Port};
        case OptionRow::ParametersTitle:
            return {L_MBus_ParGen, nullptr};
        case OptionRow::Baud:
            return {L_MBus_Baud, CB_MBus_Baud};
        case OptionRow::Parity:
            return {L_MBus_Parity, CB_MBus_Parity};
        case OptionRow::WirelessMode:
            return {L_wMBus_Mode, CB_wMBus_Mode};
        case OptionRow::RadioChannel:
            return {L_wMBus_Radio_Channel, CB_wMBus_Radio_Channel};
        case OptionRow::OptionsTitle:
            return {L_Option_Scan, nullptr};
        case OptionRow::AppReset:
            return {CB_Opt_App_Reset, nullptr};
        case OptionRow::SndNke:
            return {CB_Opt_SND_NKE, nullptr};
        case OptionRow::CutAfter:
            return {L_Opt_Cut_After, E_Opt_Cut_After};
        case OptionRow::FixCField:
            return {CB_Opt_Use_Fix_C_Field, CB_Opt_Use_Fix_C_Field_Value};
        case OptionRow::CheckBcd:
            return {CB_Opt_Check_BCD_to_Int, nullptr};
        case OptionRow::RemoteScan:
            return {CB_Opt_Enable_Remote_Scan, nullptr};
        }
        return {nullptr, nullptr};
    };
    // Everything hides first; the rows of this layout show again.
    for (QWidget *child : P_Main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();

    // Row i's top is OptionsTop plus i pitches, so a row's place depends only on its position in
    // this list; the fourth row (i = 3) sits three pitches below the first.
    const std::vector<OptionRow> rows = optionRows(Form_Type, wirelessMethod());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int top = OptionsTop + int(i) * OptionRowPitch;
        const Placed placed = widgetsOf(rows[i]);
        const bool title = rows[i] == OptionRow::ParametersTitle || rows[i] == OptionRow::OptionsTitle;
        // A check box is itself the row's label; it sits 1 pixel below the row top and a plain
        // label sits 3 pixels below, lining the text up with the 21-pixel fields.
        const bool checkBox = qobject_cast<QCheckBox *>(placed.label) != nullptr;
        const int labelTop = checkBox ? top + 1 : top + 3;
        placed.label->move(title ? SectionLeft : ItemLeft, labelTop);
        // A check box beside a field (the fixed C field row) stops 4 pixels before the field
        // column; alone, it runs to 8 pixels from the panel's right edge.
        if (checkBox)
            placed.label->resize(placed.field ? FieldLeft - ItemLeft - 4 : MainPanelWidth - ItemLeft - 8, 19);
        else
            placed.label->adjustSize();
        placed.label->show();
        if (placed.field) {
            placed.field->setGeometry(FieldLeft, top, FieldWidth, RowHeight);
            placed.field->show();
        }
        // Port and cut-after first take the common geometry, then shrink to the narrow edit width.
        if (rows[i] == OptionRow::Port || rows[i] == OptionRow::CutAfter)
            placed.field->resize(IpEditWidth, RowHeight);
        // The four IP edits stand at IpEditLefts on the row, and a dot label follows each of the
        // first three, 2 pixels right of its edit.
        if (rows[i] == OptionRow::IpAddress) {
            const std::array<QLineEdit *, 4> edits{E_IP1, E_IP2, E_IP3, E_IP4};
            const std::array<platform::TLabel *, 3> dots{L_IP_Dot1, L_IP_Dot2, L_IP_Dot3};
            for (std::size_t e = 0; e < edits.size(); ++e) {
                edits[e]->setGeometry(IpEditLefts[e], top, IpEditWidth, RowHeight);
                edits[e]->show();
                if (e < dots.size()) {
                    dots[e]->move(IpEditLefts[e] + IpEditWidth + 2, top + 3);
                    dots[e]->show();
                }
            }
        }
    }
    // The height depends on the form type, so the panels are placed for the new client size, and
    // Form_Style then lays out the current state's panels and buttons again.
    setClientSize(QSize(ScanClientWidth, scanClientHeight(Form_Type)));
    placePanels(clientSize());
    Form_Style(m_style);
}

void TFScanDecode::Form_Style(ScanFormStyle style)
{
    m_style = style;
    // Every state change resets the hardware type to its first entry and locks it.
    CB_HardwareType->setCurrentIndex(0);
    CB_HardwareType->setEnabled(false);

    const int top = app::TitlePanelHeight;
    const int bodyHeight = clientSize().height() - app::TitlePanelHeight - app::ButtonPanelHeight;
    const bool ready = style == ScanFormStyle::Ready;
    const bool wired = style == ScanFormStyle::WiredRunning || style == ScanFormStyle::WiredDone;
    const bool wireless = style == ScanFormStyle::WirelessRunning || style == ScanFormStyle::WirelessDone;
    const bool running = style == ScanFormStyle::WiredRunning || style == ScanFormStyle::WirelessRunning;
    const bool done = style == ScanFormStyle::WiredDone || style == ScanFormStyle::WirelessDone;

    // Only the ready state lets the options panel take the whole width; every other state narrows
    // it to MainPanelWidth and the results panel fills the rest. Both results panels share one
    // rectangle, and the two flags keep at most one of them visible.
    P_Main->setGeometry(0, top, ready ? clientSize().width() : MainPanelWidth, bodyHeight);
    const QRect side(MainPanelWidth, top, clientSize().width() - MainPanelWidth, bodyHeight);
    P_TreeView->setGeometry(side);
    P_View_Wireless->setGeometry(side);
    P_TreeView->setVisible(wired);
    P_View_Wireless->setVisible(wireless);

    // Buttons of different states share slots: Start, Stop and New Scan use the first, Abort and
    // Save use the second. The states exclude each other, so two buttons in one slot never show
    // together.
    Btn_StartScan->move(FirstButtonLeft, 9);
    Btn_StopScan->move(FirstButtonLeft, 9);
    Btn_AbortScan->move(SecondButtonLeft, 9);
    Btn_NewScan->move(FirstButtonLeft, 9);
    Btn_SaveConf->move(SecondButtonLeft, 9);
    Btn_SaveConfManual->move(ThirdButtonLeft, 9);
    Btn_StartScan->setVisible(ready);
    Btn_StopScan->setVisible(running);
    Btn_AbortScan->setVisible(running);
    Btn_NewScan->setVisible(done);
    Btn_SaveConf->setVisible(done);
    Btn_SaveConfManual->setVisible(done);

    const int innerWidth = side.width() - 16;
    // The caption becomes the slave count's text only after a wired scan; adjustSize must run
    // before the count label is placed 8 pixels to its right.
    L_ScanProgress->setCaption(
        app::text(style == ScanFormStyle::WiredDone ? app::TextId::ScanSlaveCount : app::TextId::ScanRunning));
    L_ScanProgress->adjustSize();
    L_Num_Slave->move(L_ScanProgress->x() + L_ScanProgress->width() + 8, L_ScanProgress->y());
    L_AvailableDevice->setVisible(style == ScanFormStyle::WiredRunning);
    // progressList makes the list on its first call, so the list is made only when a wired scan
    // runs; until then nothing is placed.
    if (LB_AvailableDevice || style == ScanFormStyle::WiredRunning) {
        progressList().setGeometry(8, 52, innerWidth, bodyHeight - 60);
        progressList().setVisible(style == ScanFormStyle::WiredRunning);
    }
    L_Num_Slave->setVisible(style == ScanFormStyle::WiredDone);
    LST->setGeometry(8, 32, innerWidth, bodyHeight - 40);
    LST->setVisible(style == ScanFormStyle::WiredDone);
    const QRect panes(8, 8, innerWidth, bodyHeight - 16);
    if (Splitter1->geometry() != panes) {
        // Placed anew, the grid takes its 200 pixels and the tree the rest;
        // a size the user dragged stays while the panel keeps its place.
        Splitter1->setGeometry(panes);
        Splitter1->setSizes(
            {WirelessTableHeight, std::max(0, panes.height() - WirelessTableHeight - Splitter1->handleWidth())});
    }
}

} // namespace scan
