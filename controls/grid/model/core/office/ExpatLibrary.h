#pragma once
// expat's functions, loaded with the first sheet read, as libzip's are
// (ZipLibrary.h): most runs read no workbook.
#include <QString>

#include <expat.h>

namespace controls {

struct TExpatLibrary {
    decltype(&::XML_ParserCreateNS) ParserCreateNS = nullptr;
    decltype(&::XML_ParserFree) ParserFree = nullptr;
    decltype(&::XML_SetUserData) SetUserData = nullptr;
    decltype(&::XML_SetElementHandler) SetElementHandler = nullptr;
    decltype(&::XML_SetCharacterDataHandler) SetCharacterDataHandler = nullptr;
    decltype(&::XML_SetCommentHandler) SetCommentHandler = nullptr;
    decltype(&::XML_SetProcessingInstructionHandler) SetProcessingInstructionHandler = nullptr;
    decltype(&::XML_SetCdataSectionHandler) SetCdataSectionHandler = nullptr;
    decltype(&::XML_SetXmlDeclHandler) SetXmlDeclHandler = nullptr;
    decltype(&::XML_SetStartDoctypeDeclHandler) SetStartDoctypeDeclHandler = nullptr;
    decltype(&::XML_Parse) Parse = nullptr;
    decltype(&::XML_StopParser) StopParser = nullptr;
    decltype(&::XML_GetCurrentByteIndex) GetCurrentByteIndex = nullptr;
};

// The functions, loaded on the first call; null, with the reason in error,
// when expat cannot be loaded.
const TExpatLibrary *expatLibrary(QString &error);

} // namespace controls
