// Test-only HTTP server that answers every GET from the packed asset store,
// through the store's own request handling, so page tests run the pages as
// the program's web view gets them.
//
//   brevantel_store_server [--port N]
//
// Listens on 127.0.0.1 (port 0: any free port), prints
// "listening on http://127.0.0.1:PORT" once ready, and serves until killed.
#include <arpa/inet.h>
#include <brevantel/assets/asset_store.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Each accepted connection gets its own detached thread, which reads one request head, splits the
// request line, and asks the asset store for a reply. The reply is rebuilt as an HTTP/1.1 message
// with its own framing headers, sent in full, and the connection is then closed, so nothing is
// kept between requests. The origin handed to the store contains the port actually bound, so the
// socket must be bound and queried before any request is served.
constexpr std::size_t kMaxRequestHead = 64 * 1024;

// The default covers any other status the store returns: 304 would go out as "304 Status", which
// works because HTTP clients act on the number and not the phrase.
std::string reason_phrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        default:
            return "Status";
    }
}

// A single send may accept only part of the data, so the view shrinks by what was taken until it
// is empty. False means the peer can no longer be written to.
bool send_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads up to the blank line that ends the request head; GET and HEAD carry no body.
std::string read_head(int fd) {
    std::string head;
    char buffer[4096];
    // The limit is tested before each read, so the head can end up to 4095 bytes above it.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // A peer that closes or fails early yields an empty head, which makes answer return
        // without sending a reply.
        if (n <= 0) return {};
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}

void send_plain(int fd, int status, std::string_view text) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason_phrase(status) +
                      "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                      std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n";
    out.append(text);
    send_all(fd, out);
}

// Names the headers that answer writes itself; copying the store's versions too would send them
// twice, possibly with conflicting values. Header names compare without regard to case.
bool is_framing_header(std::string_view name) {
    auto equals = [&](std::string_view other) {
        return name.size() == other.size() &&
               std::equal(name.begin(), name.end(), other.begin(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    };
    return equals("content-length") || equals("connection") || equals("transfer-encoding") ||
           equals("content-type");
}

void answer(int fd, const std::string& origin) {
    const std::string head = read_head(fd);
    const std::size_t line_end = head.find("\r\n");
    if (line_end == std::string::npos) return;
    const std::string_view line(head.data(), line_end);
    const std::size_t first_space = line.find(' ');
    // With no first space, npos + 1 wraps to 0 and this search also finds nothing, so the check
    // below catches both cases before any substr.
    const std::size_t second_space = line.find(' ', first_space + 1);
    if (first_space == std::string_view::npos || second_space == std::string_view::npos) {
        send_plain(fd, 400, "bad request line\n");
        return;
    }
    const std::string_view method = line.substr(0, first_space);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 6 - 3 - 1 = 2 characters from
    // position 4: "/a".
    const std::string_view target = line.substr(first_space + 1, second_space - first_space - 1);
    if (method != "GET" && method != "HEAD") {
        send_plain(fd, 405, "only GET and HEAD\n");
        return;
    }
    const auto reply = brevantel::assets::serve_asset_request(
        brevantel::assets::embedded_asset_store(), target, origin);
    std::string out =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + reason_phrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.content_type + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        if (!is_framing_header(name)) out += name + ": " + value + "\r\n";
    }
    // HEAD reports the same length as GET would, although its body is left out below.
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    if (method == "GET") out += reply.body;
    send_all(fd, out);
}

int parse_port(int argc, char** argv) {
    // The bound guarantees that a value follows the option, so a trailing "--port" is ignored and
    // port 0 is used.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0) {
            char* end = nullptr;
            const long port = std::strtol(argv[i + 1], &end, 10);
            if (end && *end == '\0' && port >= 0 && port <= 65535) return static_cast<int>(port);
            std::fprintf(stderr, "store server: invalid port %s\n", argv[i + 1]);
            std::exit(2);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(parse_port(argc, argv)));
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0) {
        std::perror("store server: cannot listen");
        return 1;
    }
    // With port 0 the kernel picks the port at bind time, so the address is read back to learn the
    // real number.
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string origin = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Decode nothing up front, but make sure the store is built before the first request.
    (void)brevantel::assets::embedded_asset_store();
    std::printf("listening on %s\n", origin.c_str());
    // Stdout is normally block buffered when piped, so without the flush a parent process waiting
    // for this line could hang.
    std::fflush(stdout);

    for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        // Both values are captured by copy because the thread outlives this loop iteration; the
        // thread owns the client socket and closes it.
        std::thread([client, origin] {
            answer(client, origin);
            ::shutdown(client, SHUT_WR);
            ::close(client);
        }).detach();
    }
}
