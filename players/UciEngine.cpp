// UciEngine: the child process and the few UCI exchanges the game needs.
//
// Starting: fork, then in the child only calls that are safe between fork and exec (another
// thread may hold the allocator's lock): the socket becomes standard input and output,
// /dev/null standard error, every other descriptor is marked close-on-exec, and the program
// is executed directly. A second pipe, closed by a successful exec, carries errno back when
// exec fails, so that "cannot run" is told apart from an engine that ends at once.
#include "players/UciEngine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace tarn {
namespace {

using std::chrono::milliseconds;

// The first word of a line, which UCI answers are keyed by.
std::string_view firstWord(std::string_view line, std::string_view* rest = nullptr) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0;
    while (b < line.size() && isSpace(line[b])) ++b;
    std::size_t e = b;
    while (e < line.size() && !isSpace(line[e])) ++e;
    if (rest) *rest = line.substr(e);
    return line.substr(b, e - b);
}

// Engine text as we show it: at most 60 characters, anything but printable ASCII as '?'.
std::string printable(std::string_view text) {
    std::string shown(text.substr(0, 60));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    return shown;
}

// An engine's name as the records may show it: the text trimmed, then printable.
std::string engineName(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return printable(text);
}

}  // namespace

std::string quoteEngineText(std::string_view text) {
    std::string quoted = "\"";
    quoted += printable(text);
    quoted += text.size() > 60 ? "...\"" : "\"";
    return quoted;
}

UciEngine::UciEngine(const std::string& program) : program_(program) {
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
        return;
    }
    // Everything the child needs is made before fork: it may not allocate.
    char* const argv[] = {const_cast<char*>(program_.c_str()), nullptr};
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &dfl, nullptr);
        // Killed with the thread that started it, should this program die without ending it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(sockets[1], 0);
        ::dup2(sockets[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        ::execv(argv[0], argv);
        const int failure = errno;
        (void)!::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(sockets[1]);
    ::close(report[1]);
    if (child < 0) {
        ::close(sockets[0]);
        ::close(report[0]);
        startError_ = std::string("cannot start ") + program_ + ": " + std::strerror(errno);
        return;
    }
    pid_ = child;
    fd_ = sockets[0];
    int failure = 0;
    ssize_t got;
    do got = ::read(report[0], &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof failure)) {
        startError_ = "cannot run " + program_ + ": " + std::strerror(failure);
        end(milliseconds(0));
    }
}

UciEngine::~UciEngine() { end(); }

bool UciEngine::send(std::string_view line) {
    if (fd_ < 0) return false;
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL: an engine that has died gives an error here, not SIGPIPE to the game.
        const ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

UciEngine::Read UciEngine::readLine(std::string& line, Clock::time_point deadline, const std::atomic<bool>* stop) {
    for (;;) {
        // An engine that never stops printing still runs out of time.
        if (Clock::now() >= deadline + milliseconds(100)) return Read::Timeout;
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos || pending_.size() >= maxLineLength) {
            const std::size_t take = end != std::string::npos ? std::min(end, maxLineLength) : maxLineLength;
            line = pending_.substr(0, take);
            pending_.erase(0, end != std::string::npos && end <= maxLineLength ? end + 1 : take);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return Read::Line;
        }
        if (stop && stop->load()) return Read::Stopped;
        if (fd_ < 0) return Read::Closed;
        // Short slices, so that a stop is seen within a few milliseconds; once the deadline
        // has passed, only what has already arrived is read.
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left + 1, 0, 20)));
        if (ready < 0 && errno != EINTR) return Read::Closed;
        if (ready == 0 && left < 0) return Read::Timeout;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            ::close(fd_);
            fd_ = -1;
            return Read::Closed;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

bool UciEngine::waitFor(std::string_view word, Clock::time_point deadline, std::string& line, std::string& error,
                        const std::atomic<bool>* stop) {
    for (;;) {
        switch (readLine(line, deadline, stop)) {
        case Read::Line: {
            std::string_view rest;
            const std::string_view first = firstWord(line, &rest);
            if (first == word) return true;
            if (first == "id" && firstWord(rest, &rest) == "name") name_ = engineName(rest);
            continue;
        }
        case Read::Timeout:
            error = "no \"" + std::string(word) + "\" in time";
            return false;
        case Read::Closed:
            error = "the engine ended";
            return false;
        case Read::Stopped:
            error.clear();
            return false;
        }
    }
}

bool UciEngine::handshake(const std::vector<std::pair<std::string, std::string>>& options, milliseconds limit,
                          const std::atomic<bool>& stop, std::string& error) {
    if (!startError_.empty()) {
        error = startError_;
        return false;
    }
    const auto deadline = Clock::now() + limit;
    std::string line;
    if (!send("uci")) {
        error = "the engine ended";
        return false;
    }
    if (!waitFor("uciok", deadline, line, error, &stop)) return false;
    for (const auto& [name, value] : options)
        if (!send("setoption name " + name + " value " + value)) {
            error = "the engine ended";
            return false;
        }
    if (!send("isready")) {
        error = "the engine ended";
        return false;
    }
    return waitFor("readyok", deadline, line, error, &stop);
}

UciEngine::Answer UciEngine::search(const std::vector<std::string>& commands, milliseconds limit,
                                    const std::atomic<bool>& stop) {
    Answer answer;
    std::string line;
    // 1. The answer to a search stopped earlier comes first; it is read and dropped.
    if (answerOwed_) {
        if (!waitFor("bestmove", Clock::now() + std::min(limit, milliseconds(2000)), line, answer.error)) {
            answer.error += " after stop";
            return answer;
        }
        answerOwed_ = false;
    }
    // Whatever else has come meanwhile (a second answer from a confused engine) is no answer
    // to the search about to start.
    drain();
    // 2. The options, the position and the search.
    for (const std::string& command : commands)
        if (!send(command)) {
            answer.error = "the engine ended";
            return answer;
        }
    // 3. Its answer, skipping info lines and whatever else it says.
    const auto deadline = Clock::now() + limit;
    for (;;) {
        switch (readLine(line, deadline, &stop)) {
        case Read::Line: {
            std::string_view rest;
            const std::string_view first = firstWord(line, &rest);
            if (first == "info") {
                const bool bound = line.find("bound") != std::string::npos;
                const bool exactKept = !answer.scoreInfo.empty() && answer.scoreInfo.find("bound") == std::string::npos;
                if (line.find(" score ") != std::string::npos && !(bound && exactKept)) answer.scoreInfo = line;
                continue;
            }
            if (first != "bestmove") continue;
            answer.move = std::string(firstWord(rest));  // perhaps empty: no legal move either
            answer.outcome = Outcome::BestMove;
            return answer;
        }
        case Read::Stopped:
            answerOwed_ = send("stop");
            answer.outcome = Outcome::Stopped;
            return answer;
        case Read::Timeout:
            answer.error = "no bestmove within " + std::to_string(limit.count()) + " ms";
            return answer;
        case Read::Closed:
            answer.error = "the engine ended during its search";
            return answer;
        }
    }
}

void UciEngine::drain() {
    // Bounded in time, since an engine may print without end.
    const auto until = Clock::now() + milliseconds(50);
    std::string line;
    while (Clock::now() < until && readLine(line, Clock::now(), nullptr) == Read::Line) {
    }
    pending_.clear();
}

void UciEngine::end(milliseconds grace) {
    if (pid_ < 0) return;
    if (fd_ >= 0) {
        (void)send("quit");
        ::close(fd_);  // its standard input ends too
        fd_ = -1;
    }
    const auto deadline = Clock::now() + grace;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno == ECHILD)) {
            pid_ = -1;
            return;
        }
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(milliseconds(5));
    }
    kill();
}

void UciEngine::kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

std::optional<Move> readUciMove(const Position& position, Colour side, std::string_view text) {
    if (text.size() < 4 || text.size() > 5) return std::nullopt;
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const Move& m : position.generateMoves(side))
        if (m.text() == lower) return m;
    return std::nullopt;
}

}  // namespace tarn
