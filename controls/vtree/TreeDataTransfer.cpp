/*
 * Encodes and decodes the byte layouts of the tree's two clipboard formats, all little-endian.
 * treeDataBlock puts a 32-bit count ahead of the records, and treeDataRecords reads it back
 * without trusting the count. A reference is written by treeReferenceOf and checked by
 * treeFromReference, which tests its length, process id and token before looking the serial up;
 * referencedTree adds a match against a candidate. The token is drawn once on first use and is
 * shared by every later call in the process.
 */
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/CacheWorker.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>

namespace vtree {

namespace {
constexpr qsizetype countSize = 4;
// Reference layout: 4-byte process id at offset 0, 8-byte token at 4 and 8-byte serial at 12, 20
// bytes in all.
constexpr qsizetype referenceSize = 4 + 8 + 8;

std::uint64_t processToken()
{
    // A function-local static is initialised once, even under concurrent first calls, so every
    // reference this process writes carries the same token.
    static const std::uint64_t token = QRandomGenerator::system()->generate64();
    return token;
}

std::uint32_t processId() { return static_cast<std::uint32_t>(QCoreApplication::applicationPid()); }
} // namespace

QByteArray treeDataBlock(const QByteArray &Records)
{
    QByteArray block(countSize, Qt::Uninitialized);
    // For 10 bytes of records the block starts 0A 00 00 00, followed by the 10 bytes: 14 bytes in
    // all.
    qToLittleEndian(static_cast<std::uint32_t>(Records.size()), block.data());
    block.append(Records);
    return block;
}

QByteArray treeDataRecords(const QByteArray &Block)
{
    if (Block.size() < countSize)
        return {};
    // Read as signed, so a count with its top bit set comes out negative and is rejected by the
    // next test.
    const auto count = qFromLittleEndian<std::int32_t>(Block.constData());
    if (count <= 0)
        return {};
    // A count of 100 in a 30-byte block gives 26 bytes; a count of 10 gives 10 bytes and leaves
    // any further bytes unread.
    const qsizetype size = std::min<qsizetype>(count, Block.size() - countSize);
    return QByteArray::fromRawData(Block.constData() + countSize, size);
}

QByteArray treeReferenceOf(const TBaseLazyTree &Tree)
{
    QByteArray reference(referenceSize, Qt::Uninitialized);
    qToLittleEndian(processId(), reference.data());
    qToLittleEndian(processToken(), reference.data() + 4);
    qToLittleEndian(static_cast<std::uint64_t>(Tree.LiveSerial()), reference.data() + 12);
    return reference;
}

TBaseLazyTree *treeFromReference(const QByteArray &Reference)
{
    if (Reference.size() != referenceSize)
        return nullptr;
    if (qFromLittleEndian<std::uint32_t>(Reference.constData()) != processId()
        || qFromLittleEndian<std::uint64_t>(Reference.constData() + 4) != processToken())
        return nullptr;
    const auto serial = qFromLittleEndian<std::uint64_t>(Reference.constData() + 12);
    // Serial zero names no tree and yields nil without a lookup.
    return serial ? TWorkerThread::LiveTree(serial) : nullptr;
}

TBaseLazyTree *referencedTree(const QByteArray &Reference, TBaseLazyTree *Candidate)
{
    // A null candidate gives nil without decoding. Otherwise the decoded tree must be the very
    // same pointer, so a failed lookup also gives nil.
    TBaseLazyTree *tree = Candidate ? treeFromReference(Reference) : nullptr;
    return tree == Candidate ? tree : nullptr;
}

} // namespace vtree
