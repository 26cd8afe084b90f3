// Maps record names (game bytes, case-sensitive) to ids, one step per byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameTrie {
public:
    NameTrie() { nt_Free(); }

    // Stores id for the name; a later insert of the same name replaces the id.
    bool nt_Insert(std::string_view name, std::int32_t id);
    // The id stored for the name; -1 when none is.
    std::int32_t nt_Find(std::string_view name) const;
    // Forgets every name.
    void nt_Free();

private:
    // Nodes live in one array, children as a linked list of siblings: a 256-way node per byte
    // would cost 2 KiB each, which tens of thousands of item names cannot afford.
    struct Node {
        std::int32_t id = -1;
        std::uint32_t firstChild = 0;  // 0: none (node 0 is the root, never a child)
        std::uint32_t nextSibling = 0;
        std::uint8_t byte = 0;
    };
    std::uint32_t Child(std::uint32_t node, std::uint8_t byte) const;

    std::vector<Node> m_nodes;
    // The last name inserted and its path (the node after each of its bytes, the root first):
    // tables list their names mostly in order, so the next insert starts where the two
    // names part rather than at the root.
    std::string m_lastName;
    std::vector<std::uint32_t> m_lastPath;
};
