/*
 * Loads ParGen.xml and M_Bus.xml lazily, each at most once per SourceDocuments, and hands the
 * parsed contents to the bank compilers. A missing file yields null, while an unreadable one
 * raises CompileFailure on every strict access. parGenIfReadable returns null both for a missing
 * file and for one that cannot be read.
 */
#include "compiler/SourceDocuments.h"

#include "compiler/CompileError.h"
#include "platform/FileRead.h"

namespace compiler {

SourceDocuments::SourceDocuments(QString parGenPath, QString mBusPath)
    : m_parGenPath(std::move(parGenPath)), m_mBusPath(std::move(mBusPath))
{
}

void SourceDocuments::loadParGen()
{
    // The cached result is reused even when it holds an error, so the file is read only once.
    if (!m_parGen)
        m_parGen = project::readParGenDocument(m_parGenPath);
}

const project::ParGenTexts *SourceDocuments::parGen()
{
    loadParGen();
    // Missing is tested before error, so an absent ParGen.xml is not a compile error.
    if (m_parGen->missing)
        return nullptr;
    if (m_parGen->error)
        throw CompileFailure(
            CompileErrorKind::UnreadableDocument,
            QStringLiteral("Compile error: ParGen.xml cannot be read: %1").arg(m_parGen->error->detail));
    return &m_parGen->texts;
}

const project::ParGenTexts *SourceDocuments::parGenIfReadable()
{
    loadParGen();
    return m_parGen->ok() ? &m_parGen->texts : nullptr;
}

const NetworkElements *SourceDocuments::mBus()
{
    if (!m_mBusLoaded) {
        // The flag is set before reading, so a failed read is not retried. The stored error is
        // thrown again on each later call.
        m_mBusLoaded = true;
        platform::FileRead file = platform::readWholeFile(m_mBusPath);
        m_mBusExists = !file.missing;
        if (!file.ok())
            m_mBusError = file.error;
        else if (auto error = readNetworkElements(file.bytes, m_network))
            m_mBusError = *error;
    }
    if (!m_mBusExists)
        return nullptr;
    if (!m_mBusError.isEmpty())
        throw CompileFailure(CompileErrorKind::UnreadableDocument,
                             QStringLiteral("Compile error: M_Bus.xml cannot be read: %1").arg(m_mBusError));
    return &m_network;
}

} // namespace compiler
