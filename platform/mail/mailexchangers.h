// The mail exchangers of a domain, from a DNS MX query, best first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MailExchanger {
    int preference = 0;
    std::string host;
};

// A DNS server to ask instead of the ones the system's resolver configuration names.
struct NameServer {
    std::string address;  // IPv4, dotted
    std::uint16_t port = 53;
};

struct MailExchangerLookup {
    bool found = false;
    // Lowest preference first; exchangers of equal preference keep the answer's order.
    std::vector<MailExchanger> exchangers;
    // Why nothing was found, in the resolver's words.
    std::string error;
};

MailExchangerLookup LookUpMailExchangers(const std::string& domain,
                                         const std::optional<NameServer>& server = {});

}  // namespace platform
