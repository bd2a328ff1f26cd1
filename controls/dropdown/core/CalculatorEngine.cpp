#include "controls/dropdown/core/CalculatorEngine.h"

#include "controls/dropdown/core/NumberRules.h"
#include "platform/ConversionError.h"
#include "platform/Error.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// The shortest text of a double that reads back as itself, in the locale.
QString shortestText(double value, const TFormatSettings &fs)
{
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'.', fs.DecimalSeparator);
    return text;
}

} // namespace

TEditTypeSettings TCalculatorEngine::defaultSettings()
{
    TEditTypeSettings settings;
    settings.EditType = etFloat;
    settings.Precision = 2;
    settings.Signed = true;
    return settings;
}

TCalculatorEngine::TCalculatorEngine(TEditTypeSettings settings, const TFormatSettings &fs)
    : m_settings(std::move(settings)), m_fs(fs)
{
    setDisplay(QStringLiteral("0"));
}

void TCalculatorEngine::setDisplay(const QString &text)
{
    m_written = true;
    // A lone sign or nothing at all is no number to show.
    if (text.isEmpty() || text == u"-") {
        m_display = NormalizeTextValue(QStringLiteral("0"), m_settings, m_fs);
        return;
    }
    m_display = text == CalculatorErrorText ? text : NormalizeTextValue(text, m_settings, m_fs);
}

void TCalculatorEngine::setEditType(TDropDownEditType type)
{
    if (m_settings.EditType == type)
        return;
    const double v = value();
    m_settings.EditType = type;
    if (!isError())
        showNumber(v);
}

std::optional<long double> TCalculatorEngine::displayNumber() const
{
    QString plain;
    plain.reserve(m_display.size());
    for (const QChar c : m_display) {
        if (!m_fs.ThousandSeparator.isNull() && c == m_fs.ThousandSeparator)
            continue;
        if (c == m_fs.DecimalSeparator)
            plain += u'.';
        else if (c == u'.')
            return std::nullopt;
        else
            plain += c;
    }
    // "1." is what a typed decimal separator leaves: still the number.
    if (plain.endsWith(u'.'))
        plain.chop(1);
    bool ok = false;
    const double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

long double TCalculatorEngine::readDisplay() const
{
    if (const std::optional<long double> v = displayNumber())
        return *v;
    throw platform::Error(platform::notAFloatMessage(m_display));
}

void TCalculatorEngine::failedDisplayIsZero()
{
    if (m_display.isEmpty() || m_display == CalculatorErrorText)
        setDisplay(QStringLiteral("0"));
}

double TCalculatorEngine::value() const
{
    const std::optional<long double> v = displayNumber();
    return v ? static_cast<double>(*v) : 0;
}

void TCalculatorEngine::showNumber(long double v)
{
    if (!showValue(v))
        showError();
}

bool TCalculatorEngine::showValue(long double v)
{
    const double shown = static_cast<double>(v);
    const std::optional<QString> text = std::isfinite(shown) ? FloatValueText(shown, m_settings, m_fs) : std::nullopt;
    if (!text)
        return false;
    m_display = *text;
    m_written = true;
    return true;
}

void TCalculatorEngine::showError()
{
    m_display = CalculatorErrorText;
    m_accumulator = 0;
    m_written = true;
}

void TCalculatorEngine::ApplyPendingOperator()
{
    failedDisplayIsZero();
    const long double x = readDisplay();
    long double result = 0;
    switch (m_pending) {
    case TCalculatorOp::Add:
        result = m_accumulator + x;
        break;
    case TCalculatorOp::Multiply:
        result = x * m_accumulator;
        break;
    case TCalculatorOp::Subtract:
        result = m_accumulator - x;
        break;
    case TCalculatorOp::Divide:
        if (x == 0) {
            showError();
            return;
        }
        result = m_accumulator / x;
        break;
    case TCalculatorOp::None:
        result = x;
        break;
    }
    if (!std::isfinite(static_cast<double>(result))) {
        showError();
        m_newValue = true;
        return;
    }
    m_accumulator = result;
    showNumber(result);
    m_newValue = true;
}

void TCalculatorEngine::pressOperator(TCalculatorOp op)
{
    ApplyPendingOperator();
    m_pending = op;
}

void TCalculatorEngine::PressEquals()
{
    ApplyPendingOperator();
    m_pending = TCalculatorOp::None;
    if (const std::optional<long double> v = displayNumber())
        m_accumulator = *v;
}

void TCalculatorEngine::PressPercent()
{
    failedDisplayIsZero();
    const long double x = readDisplay();
    const long double percent = m_accumulator * x / 100;
    if (!std::isfinite(static_cast<double>(percent))) {
        showError();
        return;
    }
    showNumber(percent);
}

void TCalculatorEngine::digit(int d)
{
    const bool failed = isError();
    const long double v = failed ? 0 : value();
    if ((v == 0 && m_decimalDivisor == 0) || m_newValue || failed) {
        setDisplay(QString::number(d));
        m_newValue = false;
        return;
    }
    // A negative number grows away from zero, as typing its digits would.
    const long double sign = std::signbit(v) ? -1 : 1;
    long double next;
    if (m_decimalDivisor > 0) {
        next = v + sign * d / m_decimalDivisor;
        m_decimalDivisor *= 10;
    } else
        next = v * 10 + sign * d;
    showNumber(next);
}

void TCalculatorEngine::clearAll()
{
    setDisplay(QStringLiteral("0"));
    m_accumulator = 0;
    m_pending = TCalculatorOp::None;
}

bool TCalculatorEngine::atMaxLength() const
{
    const int limit = m_settings.MaxLength;
    return limit > 0 && m_display.size() == limit;
}

bool TCalculatorEngine::pressKey(int tag)
{
    if ((tag >= ctAdd && tag <= ctSign) || tag == ctClear || tag == ctEquals || tag == ctPercent || tag == ctBlank
        || tag == ctClearEntry)
        m_decimalDivisor = 0;
    const bool entry = (tag >= 0 && tag <= 9) || tag == ctSign || tag == ctDecimal;
    // A text as long as the edit takes refuses every entry key, the one that
    // would start a new number or drop the sign too.
    if (entry && atMaxLength())
        return false;
    if (entry && isError()) {
        setDisplay(QStringLiteral("0"));
        m_newValue = true;
    }
    if (tag >= 0 && tag <= 9)
        digit(tag);
    else
        switch (tag) {
        case ctAdd:
            PressAdd();
            break;
        case ctSubtract:
            PressSubtract();
            break;
        case ctMultiply:
            PressMultiply();
            break;
        case ctDivide:
            PressDivide();
            break;
        case ctSign:
            if (m_display.contains(u'-'))
                setDisplay(m_display.mid(1));
            else
                setDisplay(u'-' + m_display);
            break;
        case ctDecimal:
            if (!m_display.contains(m_fs.DecimalSeparator))
                m_display += m_fs.DecimalSeparator;
            m_decimalDivisor = 10;
            if (m_newValue)
                setDisplay(QStringLiteral("0"));
            m_newValue = false;
            break;
        case ctClear:
        case ctBlank:
        case ctClearEntry:
            clearAll();
            break;
        case ctEquals:
            PressEquals();
            break;
        case ctPercent:
            PressPercent();
            break;
        case ctBack:
            if (m_pending == TCalculatorOp::None) {
                QString text = shortestText(value(), m_fs);
                text.chop(1);
                m_display = text;
                // "-" from -5, "1e-0" from 1e-05: what is left must be a
                // number, else the display starts from 0.
                if (!displayNumber() || text.contains(u'e'))
                    text = QStringLiteral("0");
                setDisplay(text);
            }
            break;
        case ctMemoryClear:
            m_memory = 0;
            break;
        case ctMemoryRecall:
            showNumber(m_memory);
            break;
        case ctMemoryStore:
            m_memory = readDisplay();
            break;
        case ctMemoryAdd:
            m_memory += readDisplay();
            break;
        // A root or reciprocal that fails shows "Error" and, unlike a
        // failed operator, leaves the running result and the pending
        // operator as they were.
        case ctSquareRoot: {
            const double v = value();
            if (v < 0 || !showValue(std::sqrt(static_cast<long double>(v))))
                setDisplay(CalculatorErrorText);
            break;
        }
        case ctReciprocal: {
            const double v = value();
            if (v == 0 || !showValue(1 / static_cast<long double>(v)))
                setDisplay(CalculatorErrorText);
            break;
        }
        default:
            break;
        }
    return true;
}

void TCalculatorEngine::popupOpened()
{
    m_newValue = true;
    m_decimalDivisor = 0;
}

void TCalculatorEngine::startOver()
{
    m_pending = TCalculatorOp::None;
    m_accumulator = displayNumber().value_or(0);
    m_decimalDivisor = 0;
    m_newValue = false;
}

TCalculatorEngine::TTyped TCalculatorEngine::typedKey(QChar key, bool popupOpen)
{
    if (!popupOpen) {
        switch (key.unicode()) {
        case 13:
            PressEquals();
            break;
        case u'C':
        case u'c':
            setDisplay(QStringLiteral("0"));
            m_newValue = true;
            m_pending = TCalculatorOp::None;
            break;
        default:
            pressArithmeticKey(key);
            break;
        }
    }
    const bool digitKey = IsDecimalDigit(key);
    if (!digitKey && key != m_fs.DecimalSeparator && key != QChar(8) && key != u'-')
        return {};
    // With the popup closed a minus was the subtract key.
    if (!popupOpen && key == u'-')
        return {};
    // In the closed edit only a bare zero is replaced; a formatted one is
    // text the edit types into like any other. In the popup a zero with no
    // decimals entered is replaced however it is shown, as by the keypad's
    // digit keys.
    const bool zero = m_display == u"0" || (popupOpen && m_decimalDivisor == 0 && displayNumber() == 0);
    if (digitKey && (zero || m_newValue || isError())) {
        m_display = key;
        m_newValue = false;
        m_decimalDivisor = 0;
        return {QChar(), true};
    }
    if (m_display.size() == 1 && key == QChar(8)) {
        m_display = QStringLiteral("0");
        return {QChar(), true};
    }
    // A separator typed over an error starts a new number, as a digit does,
    // rather than going on after the error's text; in the popup, one typed
    // over a result starts a new one, as the keypad's separator does.
    if (key == m_fs.DecimalSeparator && (isError() || (popupOpen && m_newValue))) {
        m_display = QStringLiteral("0");
        m_newValue = false;
    }
    if (key == m_fs.ThousandSeparator || (key == m_fs.DecimalSeparator && m_display.contains(m_fs.DecimalSeparator)))
        return {};
    return {key};
}

int TCalculatorEngine::entryCaret() const
{
    const int point = int(m_display.indexOf(m_fs.DecimalSeparator));
    if (point < 0)
        return int(m_display.size());
    if (m_decimalDivisor <= 0)
        return point;
    int entered = 0;
    for (long double divisor = m_decimalDivisor; divisor >= 100; divisor /= 10)
        ++entered;
    return std::min(point + 1 + entered, int(m_display.size()));
}

void TCalculatorEngine::followEntry(int caret)
{
    const int point = int(m_display.indexOf(m_fs.DecimalSeparator));
    m_decimalDivisor = 0;
    if (point >= 0 && caret > point)
        m_decimalDivisor = std::pow(10.0L, caret - point);
}

TCalculatorClose TCalculatorEngine::CalculatorKeyPress(QChar key, const TTypeAt &typeAt)
{
    // Backspace is the key-down's, one character a key.
    if (key == QChar(8))
        return TCalculatorClose::None;
    const QString before = m_display;
    const TTyped typed = typedKey(key, true);
    // The edit inserts where the number grows, a minus only in front of
    // nothing.
    const int limit = m_settings.MaxLength;
    if (!typed.insert.isNull() && (limit <= 0 || m_display.size() < limit)
        && (typed.insert != u'-' || m_display.isEmpty())) {
        const int caret = entryCaret();
        if (!typeAt) {
            m_display.insert(caret, typed.insert);
            followEntry(caret + 1);
        } else if (const std::optional<TEditState> state =
                       typeAt(TEditState{m_display, caret, caret, 0}, typed.insert)) {
            m_display = state->value;
            followEntry(state->caret);
        }
    }
    if (key == m_fs.DecimalSeparator && !m_display.contains(m_fs.DecimalSeparator))
        m_display += m_fs.DecimalSeparator;
    // The separator of a number shown whole begins its decimals.
    if (key == m_fs.DecimalSeparator && m_decimalDivisor == 0 && m_display.contains(m_fs.DecimalSeparator))
        m_decimalDivisor = 10;
    if (IsDecimalDigit(key) && limit > 0 && before.size() == limit && m_display.size() > limit)
        return TCalculatorClose::None;
    switch (key.unicode()) {
    case 13:
        PressEquals();
        return TCalculatorClose::Keep;
    case 27:
        return TCalculatorClose::Cancel;
    case u'C':
    case u'c':
        setDisplay(QStringLiteral("0"));
        m_accumulator = 0;
        m_newValue = true;
        m_pending = TCalculatorOp::None;
        break;
    default:
        if (!pressArithmeticKey(key) && IsDecimalDigit(key) && (m_display == u"0" || m_newValue))
            m_newValue = false;
        break;
    }
    return TCalculatorClose::None;
}

bool TCalculatorEngine::pressArithmeticKey(QChar key)
{
    switch (key.unicode()) {
    case u'=':
        PressEquals();
        return true;
    case u'%':
        PressPercent();
        return true;
    case u'*':
        PressMultiply();
        return true;
    case u'+':
        PressAdd();
        return true;
    case u'-':
        PressSubtract();
        return true;
    case u'/':
        PressDivide();
        return true;
    default:
        return false;
    }
}

void TCalculatorEngine::popupBackspace()
{
    // What is left is written as the edit's text, formatted by its type;
    // nothing left, or no number, is 0.
    m_display.chop(1);
    // The digits left are the number being entered: the next one follows
    // them.
    followEntry(int(m_display.size()));
    setDisplay(isError() ? QStringLiteral("0") : m_display);
}

void TCalculatorEngine::deleteKey()
{
    if (m_display.isEmpty() || m_display == CalculatorErrorText)
        setDisplay(QStringLiteral("0"));
}

} // namespace controls
