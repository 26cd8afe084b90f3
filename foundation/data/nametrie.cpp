/*
 * Stores and finds names in a byte trie kept in one node array, where node 0 is the root and a
 * child index of 0 means none.
 */
#include "foundation/data/nametrie.h"

#include <algorithm>

std::uint32_t NameTrie::Child(std::uint32_t node, std::uint8_t byte) const {
    for (std::uint32_t child = m_nodes[node].firstChild; child != 0;
         child = m_nodes[child].nextSibling)
        if (m_nodes[child].byte == byte) return child;
    return 0;
}

bool NameTrie::nt_Insert(std::string_view name, std::int32_t id) {
    // Only the bytes after the prefix shared with the last name are walked. For example, after
    // "Sword", inserting "Swamp" keeps the path root, S, w and starts at the w node.
    const std::size_t shared = std::min(name.size(), m_lastName.size());
    std::size_t depth = 0;
    while (depth < shared && name[depth] == m_lastName[depth]) ++depth;
    m_lastPath.resize(depth + 1);
    std::uint32_t node = m_lastPath[depth];
    for (char c : name.substr(depth)) {
        const auto byte = static_cast<std::uint8_t>(c);
        std::uint32_t child = Child(node, byte);
        if (child == 0) {
            child = static_cast<std::uint32_t>(m_nodes.size());
            Node added;
            added.byte = byte;
            // A new child goes to the head of its parent's sibling list.
            added.nextSibling = m_nodes[node].firstChild;
            m_nodes.push_back(added);
            m_nodes[node].firstChild = child;
        }
        node = child;
        m_lastPath.push_back(node);
    }
    m_lastName.assign(name);
    // An empty name stores its id on the root.
    m_nodes[node].id = id;
    return true;
}

std::int32_t NameTrie::nt_Find(std::string_view name) const {
    std::uint32_t node = 0;
    for (char c : name) {
        node = Child(node, static_cast<std::uint8_t>(c));
        // A name that is only a prefix of stored names returns its own node's id, which is -1
        // unless that name was inserted itself.
        if (node == 0) return -1;
    }
    return m_nodes[node].id;
}

void NameTrie::nt_Free() {
    m_nodes.clear();
    m_nodes.emplace_back();
    m_lastName.clear();
    m_lastPath.assign(1, 0);
}
