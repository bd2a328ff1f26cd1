/*
 * Asks for a key in a frameless dialog. Letters turn to capitals as they are typed. OK closes with
 * mrOk only for exactly 32 characters, each 0-9 or A-F; otherwise it shows an error and the dialog
 * stays open. The caller can preset the key with setKeyText and read it back with keyText.
 * placeInside moves a box's top-left point up or left until the box ends inside a client
 * rectangle.
 */
#include "scan/dialogs/InsertKeyDialog.h"

#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPainter>

namespace scan {
namespace {

constexpr int KeyLength = 32;

} // namespace

// The point only ever moves up or left. For example, mouse (400, 10), size 100 by 50 and client
// (0, 0, 450, 300) give overRight 50, so the corner becomes (350, 10); overBottom is -240, so y
// stays.
QPoint placeInside(QPoint mouse, QSize size, const QRect &client)
{
    QPoint topLeft = mouse;
    const int overRight = topLeft.x() + size.width() - (client.left() + client.width());
    if (overRight > 0)
        topLeft.rx() -= overRight;
    const int overBottom = topLeft.y() + size.height() - (client.top() + client.height());
    if (overBottom > 0)
        topLeft.ry() -= overBottom;
    return topLeft;
}

TFInsertKeyWireless::TFInsertKeyWireless(QWidget *parent) : DialogBase(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    L_InsKey = new platform::TLabel(this);
    L_InsKey->setObjectName(QStringLiteral("L_InsKey"));
    L_InsKey->move(10, 16);
    E_Key = new QLineEdit(this);
    E_Key->setObjectName(QStringLiteral("E_Key"));
    E_Key->setMaxLength(KeyLength);
    E_Key->setGeometry(118, 13, 236, 21);
    // Letters become capitals as they are typed.
    connect(E_Key, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // setText puts the cursor at the end, so its place is saved and restored. textEdited fires
        // only on user edits, so this setText does not call the handler again.
        const int cursor = E_Key->cursorPosition();
        E_Key->setText(typed.toUpper());
        E_Key->setCursorPosition(cursor);
    });
    const auto button = [this](const char *name, int left) {
        auto *b = new controls::TLbButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 10, 56, 26);
        app::applyButtonLook(*b);
        return b;
    };
    Btn_OK = button("Btn_OK", 360);
    Btn_OK->setDefault(true);
    Btn_OK->OnClick = [this](QObject *sender) { Btn_OKClick(sender); };
    Btn_Cancel = button("Btn_Cancel", 420);
    Btn_Cancel->setCancel(true);
    Btn_Cancel->setModalResult(platform::mrCancel);
    platform::guarded([this] { FormCreate(); });
}

TFInsertKeyWireless::~TFInsertKeyWireless() = default;

void TFInsertKeyWireless::FormCreate()
{
    setClientSize(InsertKeyClientSize);
    Set_Lang();
}

void TFInsertKeyWireless::Set_Lang()
{
    L_InsKey->setCaption(app::startupText(app::TextId::InsertKeyLabel));
    Btn_OK->setCaption(app::startupText(app::TextId::InsertKeyOk));
    Btn_Cancel->setCaption(app::startupText(app::TextId::InsertKeyCancel));
}

bool TFInsertKeyWireless::Check_Data(const QString &text)
{
    // An empty string passes here, since Btn_OKClick judges the length. Lower-case a-f fail, which
    // the upper-casing as typed avoids.
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

QString TFInsertKeyWireless::keyText() const { return E_Key->text(); }

void TFInsertKeyWireless::setKeyText(const QString &text) { E_Key->setText(text); }

void TFInsertKeyWireless::Btn_OKClick(QObject *)
{
    const QString key = E_Key->text();
    // Length is tested first, so a 31-character key gets the length message even when it also
    // holds bad characters.
    if (key.size() != KeyLength)
        platform::showError(app::text(app::TextId::InsertKeyErrorLength));
    else if (!Check_Data(key))
        platform::showError(app::text(app::TextId::InsertKeyErrorCharacters));
    else
        done(platform::mrOk);
}

void TFInsertKeyWireless::paintEvent(QPaintEvent *event)
{
    DialogBase::paintEvent(event);
    // A window without a border draws its own frame.
    QPainter painter(this);
    painter.setPen(Qt::black);
    // The rectangle is shrunk by one pixel at the right and bottom so that the 1-pixel frame falls
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace scan
