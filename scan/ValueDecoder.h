#pragma once
// Turns one parsed data record into its value and unit: raw value by data
// field, scaling and name by VIF, time points, the VIF extension tables and
// the combinable VIFE.
#include "scan/ScanModel.h"
#include "scan/ValueText.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <span>

namespace scan {

class TextWriter;

// The current record's bytes as the parser hands them over: data bytes from
// 0 (unused ones 0) and the VIFE bytes from 0 (unused ones 0).
struct DecoderScratch {
    std::array<std::uint8_t, 256> App_Data_Val{};
    std::array<std::uint8_t, 10> App_Vife_Val{};
};

// BCD of the first n bytes, least significant first; a high nibble F in the
// last byte is a minus sign. Nibbles A-F count as 10-15. n is limited to
// the bytes given.
qint64 BCD_To_Int64(std::span<const std::uint8_t> bytes, int n);

// Sets type_data, Type_Data_Vife, Desc_Type_Data and ValueStr of the record.
void Decode_Value_And_Unit(std::uint8_t vif, std::uint8_t firstVife, std::uint8_t dataField, std::uint8_t lvar,
                           qint32 nbyte, TVariable_MBus &record, const DecoderScratch &scratch);

// The same for the parser: the texts the record does not share with the
// tables are written to `texts`; numbers take the given decimal separator.
// It is the two halves below, one after the other.
void decodeValueAndUnit(std::uint8_t vif, std::uint8_t firstVife, std::uint8_t dataField, std::uint8_t lvar,
                        qint32 nbyte, TVariable_MBus &record, const DecoderScratch &scratch, TextWriter &texts,
                        QStringView decimalPoint);

// What the value of a record takes from its VIF, its VIFE and its data field
// alone, whatever its data bytes: the powers of ten that scale the number
// and what kind of text the value is.
struct ValueShape {
    enum class Text : std::uint8_t { Number, PlainText, TimePoint, Date };
    RecordNumber scaling; // the steps; the raw number is left at zero
    Text text = Text::Number;
};

// Sets type_data, Type_Data_Vife and Desc_Type_Data of the record, which
// follow from the VIF, the VIFE (`scratch.App_Vife_Val`) and the data field
// alone, and gives the value's shape.
ValueShape describeValueAndUnit(std::uint8_t vif, std::uint8_t firstVife, std::uint8_t dataField,
                                TVariable_MBus &record, const DecoderScratch &scratch, TextWriter &texts);

// Sets ValueStr from the data bytes (`scratch.App_Data_Val`) and the shape.
void writeValue(const ValueShape &shape, std::uint8_t dataField, std::uint8_t lvar, qint32 nbyte,
                TVariable_MBus &record, const DecoderScratch &scratch, TextWriter &texts, QStringView decimalPoint);

} // namespace scan
