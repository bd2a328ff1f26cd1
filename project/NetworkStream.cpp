/*
 * Reads the network XML in one streaming pass, calling the visitor for each node element at depth
 * 2 and each variable at depth 3. Deeper elements are ignored, and an error text is returned when
 * the XML is not well-formed.
 */
#include "project/NetworkStream.h"

#include "platform/XmlStream.h"

namespace project::netxml {

std::optional<QString> streamNetwork(const QByteArray &bytes, NetworkVisitor &visitor, NetworkStreamOptions options)
{
    platform::XmlStream xml(bytes);
    xml.setNamespaceProcessing(options.namespaceProcessing);
    int variableIndex = -1;
    while (!xml.atEnd()) {
        // Only start elements count; text, end tags and comments are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Depth 2: a node; 3: a variable of it.
        if (xml.depth() == 2) {
            visitor.node(xml.attributes());
            // The variable index restarts for each node, so every node's first variable gets 0.
            variableIndex = -1;
        } else if (xml.depth() == 3) {
            visitor.variable(xml.attributes(), ++variableIndex);
        }
    }
    // Errors are reported only after the visitor may already have received nodes, so callers must
    // discard what was collected when this returns text.
    if (xml.hasError())
        return xml.errorText();
    return std::nullopt;
}

} // namespace project::netxml
