/*
 * Checks the converter type table. converterInfo gives each type's texts, codes and board names,
 * and traitsOf gives its traits. Get_XML_Code_Dev and Is_Wireless_Type give derived values, and
 * isValidConverterType says which numbers are types. Types above 1000 are partner editions whose
 * traits must equal those of their baseType.
 */
#include "app/ConverterType.h"

#include <gtest/gtest.h>

namespace {

TEST(ConverterType, TablesPerType)
{
    EXPECT_EQ(app::converterInfo(1).swTitle, "Tervikon - Configurator PX42Lyxa - M-Bus / Modbus TCP ");
    EXPECT_EQ(app::converterInfo(1001).swTitle, "Vellquist - Configurator PX42Lyxa - M-Bus / Modbus TCP ");
    EXPECT_EQ(app::converterInfo(1001).swCode, "PX42Lyxa");
    EXPECT_EQ(app::converterInfo(4).swDesc, "Modbus  Slave /  M-Bus Master - Converter");
    EXPECT_EQ(app::converterInfo(1007).versionCheckCode, "PX42Lyxa");
    EXPECT_EQ(app::converterInfo(1007).programVersion, "1.518");
    EXPECT_EQ(app::converterInfo(1007).downloadAnchor, "GX42Lyxa");
    // swVersionComment gives the whole comment line, not only the version number.
    EXPECT_EQ(app::swVersionComment(2), "SW_VERSION = 3.212");
    for (int t : app::AllConverterTypes)
        EXPECT_EQ(app::converterInfo(t).type, t);
}

TEST(ConverterType, DeviceCodeAndWireless)
{
    // The expected XML device code for each type; several types share 0.
    const std::pair<int, int> codes[] = {{1, 1},  {2, 0},  {3, 9},    {4, 5},   {5, 0},
                                         {6, 13}, {7, 14}, {1001, 0}, {1007, 0}};
    for (auto [type, code] : codes)
        EXPECT_EQ(app::Get_XML_Code_Dev(type), code) << type;
    EXPECT_FALSE(app::Is_Wireless_Type(1));
    EXPECT_TRUE(app::Is_Wireless_Type(6));
    EXPECT_TRUE(app::Is_Wireless_Type(1007));
    // A number next to the valid 7 is still not a type.
    EXPECT_FALSE(app::isValidConverterType(8));
}

} // namespace

namespace {

// What the table says of a type must hold together: a partner edition runs
// its base model, a wireless receiver means the two banks with the meter
// table, and a board variant is what chooses the update route.
TEST(ConverterTraits, HoldTogetherForEveryType)
{
    for (const int type : app::AllConverterTypes) {
        SCOPED_TRACE(type);
        const app::ConverterTraits &t = app::traitsOf(type);
        const app::ConverterTraits &base = app::traitsOf(t.baseType);
        EXPECT_TRUE(app::isValidConverterType(t.baseType));
        // A base type is its own base, so partner editions never chain to another partner edition.
        EXPECT_EQ(base.baseType, t.baseType);
        EXPECT_EQ(t.wireless, base.wireless);
        EXPECT_EQ(t.hasBoardVariant, base.hasBoardVariant);
        EXPECT_EQ(t.banks, base.banks);
        EXPECT_EQ(t.modbusTcp, base.modbusTcp);
        // Wireless alone decides the two-bank set, and a board variant alone decides the update
        // route and the two board names.
        EXPECT_EQ(t.wireless, t.banks == app::BankSet::TwoBanks);
        EXPECT_EQ(t.hasBoardVariant, t.updateRoute == app::UpdateRoute::ByBoardVariant);
        EXPECT_EQ(t.hasBoardVariant, app::converterInfo(type).boardNames.size() == 2);
        EXPECT_EQ(app::converterInfo(type).boardNames, app::converterInfo(t.baseType).boardNames);
        // partnerEdition() holds exactly for type numbers above 1000.
        EXPECT_EQ(app::converterInfo(type).partnerEdition(), type > 1000);
    }
}

} // namespace

// Converter_Type() must return one of the table's types.
TEST(ConverterType, TheBuildsTypeIsOneOfTheNine) { EXPECT_TRUE(app::isValidConverterType(app::Converter_Type())); }
