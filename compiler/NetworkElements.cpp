/*
 * Reads M_Bus.xml once with the network's streaming reader. Collector, a visitor, appends a Node
 * for each node element and a Variable for each enabled variable. Instead of failing, it records
 * the first missing or non-integer required number, to be raised later. The raw bytes are kept so
 * that variableDescription can stream the file again with DescriptionFinder, which counts nodes
 * and variables the same way, and recover one variable's Desc for a message. Both passes use the
 * same streaming options, so their numbering agrees.
 */
#include "compiler/NetworkElements.h"

#include "project/NetworkStream.h"

#include <QXmlStreamAttributes>

namespace compiler {
namespace {

namespace netxml = project::netxml;

// Prefixes are not checked: a network compiles whatever prefixes its names
// carry.
constexpr netxml::NetworkStreamOptions Streaming{.namespaceProcessing = false};

std::unique_ptr<const NetworkElements::RequiredFault> firstFault(const netxml::VariableValues &a,
                                                                 const QXmlStreamAttributes &attributes)
{
    // The values are checked in this order. A variable lacking both Type and Dim therefore reports
    // Type.
    const std::pair<const netxml::Number &, QLatin1StringView> required[] = {{a.Type, netxml::Type},
                                                                             {a.Fun_Field, netxml::Fun_Field},
                                                                             {a.Dim, netxml::Dim},
                                                                             {a.ModReg, netxml::ModReg},
                                                                             {a.ModScale, netxml::ModScale}};
    for (const auto &[value, name] : required)
        if (!value)
            return std::make_unique<const NetworkElements::RequiredFault>(NetworkElements::RequiredFault{
                name, !attributes.hasAttribute(name), attributes.value(name).toString()});
    return nullptr;
}

class Collector : public netxml::NetworkVisitor {
public:
    explicit Collector(NetworkElements &network) : m_network(network) {}

    void node(const QXmlStreamAttributes &attributes) override
    {
        // Nodes of one network mostly hold as many variables as the one
        // before: room for them at once spares the list's regrowth.
        const std::size_t expected = m_network.nodes.empty() ? 0 : m_network.nodes.back().variables.size();
        NetworkElements::Node &node = m_network.nodes.emplace_back();
        node.variables.reserve(expected);
        // The number is taken after the emplace, so the first node is 1. This matches
        // DescriptionFinder, which increments its count before comparing.
        node.number = int(m_network.nodes.size());
        node.attributes = netxml::readNodeAttributes(attributes);
    }

    void variable(const QXmlStreamAttributes &attributes, int index) override
    {
        // The variable belongs to the last node appended, so this relies on node() having run for
        // the enclosing node element.
        std::vector<NetworkElements::Variable> &variables = m_network.nodes.back().variables;
        NetworkElements::Variable &v = variables.emplace_back();
        if (!netxml::readEnabledVariable(attributes, v.values, v.unitText)) {
            // Disabled variables are dropped here, while number keeps the element's position. If
            // the second child is disabled, the third still gets number 3.
            variables.pop_back();
            return;
        }
        // The streamer's index counts from 0; the stored number counts from 1.
        v.number = index + 1;
        v.fault = firstFault(v.values, attributes);
    }

private:
    NetworkElements &m_network;
};

// Finds one variable again by its place.
class DescriptionFinder : public netxml::NetworkVisitor {
public:
    DescriptionFinder(int nodeNumber, int variableNumber) : m_nodeNumber(nodeNumber), m_variableNumber(variableNumber)
    {
    }

    void node(const QXmlStreamAttributes &) override { ++m_nodes; }
    void variable(const QXmlStreamAttributes &attributes, int index) override
    {
        // Both counts run from 1, as in Collector, so node.number and variable.number find the
        // same element the first pass saw.
        if (m_nodes == m_nodeNumber && index + 1 == m_variableNumber)
            description = netxml::readVariableAttributes(attributes).Desc;
    }

    QString description;

private:
    int m_nodeNumber;
    int m_variableNumber;
    int m_nodes = 0;
};

} // namespace

std::optional<QString> readNetworkElements(const QByteArray &bytes, NetworkElements &network)
{
    // Cleared first so that a reused NetworkElements holds only this file's nodes.
    network.nodes.clear();
    network.bytes = bytes;
    Collector collector(network);
    auto error = netxml::streamNetwork(bytes, collector, Streaming);
    // On a parse error nothing partial survives: nodes and bytes are both emptied and the parser's
    // message is returned.
    if (error) {
        network.nodes.clear();
        network.bytes.clear();
    }
    return error;
}

QString variableDescription(const NetworkElements &network, const NetworkElements::Node &node,
                            const NetworkElements::Variable &variable)
{
    DescriptionFinder finder(node.number, variable.number);
    // The stream's error result is not looked at. An empty description means the variable has no
    // Desc, and the caller then leaves the quoted part out.
    netxml::streamNetwork(network.bytes, finder, Streaming);
    return finder.description;
}

} // namespace compiler
