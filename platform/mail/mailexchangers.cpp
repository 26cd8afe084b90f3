#include "platform/mail/mailexchangers.h"

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netdb.h>
#include <resolv.h>

#include <algorithm>

namespace platform {
namespace {

// A resolver context of our own, so that look-ups on several threads never share one.
struct Resolver {
    struct __res_state state {};
    bool ready = false;
    Resolver() { ready = res_ninit(&state) == 0; }
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;
    ~Resolver() {
        if (ready) res_nclose(&state);
    }
};

MailExchangerLookup NotFound(std::string error) {
    MailExchangerLookup lookup;
    lookup.error = std::move(error);
    return lookup;
}

// The resolver takes an address written into its first name-server slot over the one its
// configuration put there; that is how a chosen server is asked.
bool UseNameServer(struct __res_state& state, const NameServer& server) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port);
    if (inet_pton(AF_INET, server.address.c_str(), &address.sin_addr) != 1) return false;
    state.nsaddr_list[0] = address;
    state.nscount = 1;
    return true;
}

}  // namespace

MailExchangerLookup LookUpMailExchangers(const std::string& domain,
                                         const std::optional<NameServer>& server) {
    Resolver resolver;
    if (!resolver.ready) return NotFound("the resolver could not start");
    if (server && !UseNameServer(resolver.state, *server))
        return NotFound("'" + server->address + "' is not an IPv4 address");
    std::vector<unsigned char> answer(NS_MAXMSG);
    const int length = res_nquery(&resolver.state, domain.c_str(), ns_c_in, ns_t_mx,
                                  answer.data(), static_cast<int>(answer.size()));
    if (length < 0)
        return NotFound("MX query for '" + domain + "': " + hstrerror(resolver.state.res_h_errno));
    ns_msg message;
    if (ns_initparse(answer.data(), std::min<int>(length, static_cast<int>(answer.size())),
                     &message) != 0)
        return NotFound("MX answer for '" + domain + "' is malformed");
    MailExchangerLookup lookup;
    for (int i = 0; i < ns_msg_count(message, ns_s_an); ++i) {
        ns_rr record;
        if (ns_parserr(&message, ns_s_an, i, &record) != 0)
            return NotFound("MX answer for '" + domain + "' is malformed");
        if (ns_rr_type(record) != ns_t_mx) continue;
        char host[NS_MAXDNAME];
        if (ns_rr_rdlen(record) < 3 ||
            dn_expand(ns_msg_base(message), ns_msg_end(message), ns_rr_rdata(record) + 2, host,
                      sizeof host) < 0)
            return NotFound("MX answer for '" + domain + "' is malformed");
        // A domain that takes no mail at all says so with an exchanger without a name.
        if (host[0] == '\0') continue;
        lookup.exchangers.push_back({static_cast<int>(ns_get16(ns_rr_rdata(record))), host});
    }
    std::stable_sort(lookup.exchangers.begin(), lookup.exchangers.end(),
                     [](const MailExchanger& a, const MailExchanger& b) {
                         return a.preference < b.preference;
                     });
    lookup.found = !lookup.exchangers.empty();
    if (!lookup.found) lookup.error = "no mail exchanger for '" + domain + "'";
    return lookup;
}

}  // namespace platform
