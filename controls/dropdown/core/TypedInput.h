#pragma once
// What a typed character and a paste do to the value of a typed edit. The
// rules give the whole new value with its caret and selection, formatted,
// so that the edit changes its text once per keystroke or paste; a refused
// character or paste changes nothing, caret and selection included.
#include "controls/base/FormatSettings.h"
#include "controls/dropdown/core/EditTypes.h"

#include <optional>

namespace controls {

struct TTypedKey {
    QChar c;
    // The numeric keypad's key.
    bool keypad = false;
    bool ctrl = false;
};

enum class TTypedVerdict : std::uint8_t {
    Refuse, // the character is dropped
    Pass,   // not ours: the edit's own handling takes it (Ctrl+C, Tab...)
    Apply,  // the state below is the edit's new value, caret and selection
};

struct TTypedResult {
    TTypedVerdict verdict = TTypedVerdict::Refuse;
    TEditState state;
    // With Apply: the value the edit writes through its Text first, which
    // gives the state's value (the money separator typed over the whole
    // value writes a zero); none: the state is shown as it is.
    std::optional<QString> written;
};

TTypedResult TypeCharacter(const TEditTypeSettings &settings, const TEditState &state, TTypedKey key,
                           const TFormatSettings &fs = formatSettings());

// Delete at the caret, or over the selection; none when it is refused: at
// the end of the value, or when it would leave more integer digits than
// LengthLimit (joining the decimals to them). Money is grouped again.
std::optional<TEditState> DeleteForward(const TEditTypeSettings &settings, const TEditState &state,
                                        const TFormatSettings &fs = formatSettings());

// The value with text put in place of the selection (or at the caret): a
// pasted text ends up selected when it replaced a selection, else the
// caret goes after it.
TEditState InsertText(const TEditState &state, const QString &text);

enum class TPasteVerdict : std::uint8_t {
    Nothing, // no text, or more than MaxLength: the edit stays as it is
    Refused, // the edit type refuses it: the value stays, the caret moves
    Pasted,
};

struct TPasteResult {
    TPasteVerdict verdict = TPasteVerdict::Nothing;
    // The value with its caret and selection after the paste; after a
    // refusal the value as it was, with the caret and selection the paste
    // would have left (money longer than three characters selected whole).
    TEditState state;
};

// The paste of text by the edit type's rule.
TPasteResult PasteText(const TEditTypeSettings &settings, const TEditState &state, const QString &text,
                       const TFormatSettings &fs = formatSettings());

// What the value is written as (through Text) when the edit loses the
// focus, the same text included; none: no write.
std::optional<QString> ValueOnLeave(const TEditTypeSettings &settings, const QString &value, bool allowNullValue,
                                    const TFormatSettings &fs = formatSettings());

} // namespace controls
