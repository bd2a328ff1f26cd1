#pragma once
// M_Bus.xml as one compile reads it: a single pass of the network's
// streaming reader keeps every node's attributes and its enabled variables'
// values, and each compile step builds its own records from them.
// Disabled variables are not read at all, and a variable's description,
// which only a message shows, stays in the file's bytes until one needs it.
#include "project/NetworkAttributes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace compiler {

struct NetworkElements {
    // The first of the numbers every enabled variable must have that is
    // missing or not an integer.
    struct RequiredFault {
        QLatin1StringView attribute;
        bool missing = false;
        QString text; // as written, when present
    };
    struct Variable {
        int number = 0; // among the node's child elements, from 1
        project::netxml::VariableValues values;
        QString unitText;                           // "VIF_ASCII"
        std::unique_ptr<const RequiredFault> fault; // rare: kept apart
    };
    struct Node {
        int number = 0; // among the root's child elements, from 1
        project::netxml::NodeAttributes attributes;
        std::vector<Variable> variables; // enabled ones only
    };
    std::vector<Node> nodes;
    QByteArray bytes; // the file as read
};

// The parser's message when the bytes are not well-formed.
std::optional<QString> readNetworkElements(const QByteArray &bytes, NetworkElements &network);

// A variable's "Desc", read again from the file: for messages only.
QString variableDescription(const NetworkElements &network, const NetworkElements::Node &node,
                            const NetworkElements::Variable &variable);

} // namespace compiler
