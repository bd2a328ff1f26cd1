/*
 * Chooses the update wizard from the type's route in the app traits, reading the board variant
 * from ParGen.xml for models that route by board.
 */
#include "compiler/update/UpdateRoute.h"

#include "app/ConverterType.h"
#include "platform/Error.h"
#include "project/ParGenFile.h"

namespace compiler {

bool hasBoardVariant(int converterType)
{
    return app::isValidConverterType(converterType) && app::traitsOf(converterType).hasBoardVariant;
}

int Select_Type_Lyxa(const QString &parGenPath)
{
    project::BoardVariantRead read = project::readBoardVariant(parGenPath);
    // A read error becomes a thrown platform::Error carrying its message; otherwise the variant
    // read is returned.
    if (read.error)
        throw platform::Error(read.error->message());
    return read.variant;
}

UpdateWizard updateWizardFor(int converterType, int boardVariant)
{
    if (!app::isValidConverterType(converterType))
        return UpdateWizard::None;
    switch (app::traitsOf(converterType).updateRoute) {
    case app::UpdateRoute::ByBoardVariant:
        return project::isEthernetBoard(boardVariant) ? UpdateWizard::Ethernet : UpdateWizard::Serial;
    case app::UpdateRoute::Serial:
        return UpdateWizard::Serial;
    case app::UpdateRoute::Ethernet:
        return UpdateWizard::Ethernet;
    }
    // Reached only when updateRoute holds a value none of the cases names.
    return UpdateWizard::None;
}

} // namespace compiler
