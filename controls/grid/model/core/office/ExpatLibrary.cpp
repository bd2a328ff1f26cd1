/*
 * Loads expat's parser functions on first use and hands out the one shared table of them, or null
 * with the reason in error.
 */
#include "controls/grid/model/core/office/ExpatLibrary.h"

#include "controls/grid/model/core/office/LibraryOnDemand.h"

namespace controls {

namespace {

// Every symbol must resolve. The && chain stops at the first missing one, and loadLibraryOnDemand
// then marks the whole table unusable, so a caller never gets a partly filled table.
bool resolveExpat(QLibrary &library, TExpatLibrary &f)
{
    return resolveFunction(library, "XML_ParserCreateNS", f.ParserCreateNS)
           && resolveFunction(library, "XML_ParserFree", f.ParserFree)
           && resolveFunction(library, "XML_SetUserData", f.SetUserData)
           && resolveFunction(library, "XML_SetElementHandler", f.SetElementHandler)
           && resolveFunction(library, "XML_SetCharacterDataHandler", f.SetCharacterDataHandler)
           && resolveFunction(library, "XML_SetCommentHandler", f.SetCommentHandler)
           && resolveFunction(library, "XML_SetProcessingInstructionHandler", f.SetProcessingInstructionHandler)
           && resolveFunction(library, "XML_SetCdataSectionHandler", f.SetCdataSectionHandler)
           && resolveFunction(library, "XML_SetXmlDeclHandler", f.SetXmlDeclHandler)
           && resolveFunction(library, "XML_SetStartDoctypeDeclHandler", f.SetStartDoctypeDeclHandler)
           && resolveFunction(library, "XML_Parse", f.Parse) && resolveFunction(library, "XML_StopParser", f.StopParser)
           && resolveFunction(library, "XML_GetCurrentByteIndex", f.GetCurrentByteIndex);
}

} // namespace

const TExpatLibrary *expatLibrary(QString &error)
{
    // Workbooks are read on worker threads too.
    static const TLibraryOnDemand<TExpatLibrary> expat = loadLibraryOnDemand<TExpatLibrary>(
        QStringLiteral(CONFIGURATOR_EXPAT_SONAME), QStringLiteral("expat"), QStringLiteral("expat"), resolveExpat);
    // The static is initialized once, on the first call, and C++ makes that initialization
    // thread-safe. Later calls, including those after a failed load, get the cached result without
    // a retry.
    return expat.usable(error);
}

} // namespace controls
