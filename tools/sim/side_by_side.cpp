/*
 * Splits a run's games into contiguous shares and forks a worker for each, or plays them in this
 * process when there is one share. A worker sends its result bytes and then its verdict through
 * its own pipe. The parent starts all workers before it reads any, collects them in share order,
 * and keeps the broken rule with the lowest game index. A pipe or worker that fails ends the whole
 * run.
 */
#include "side_by_side.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "cards/card.h"

namespace tobrix::sim {
namespace {

bool write_all(int fd, const void* data, std::size_t n)
{
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is repeated.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool read_all(int fd, void* data, std::size_t n)
{
    auto* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        // 0 is the end of the pipe: the worker ended before sending everything.
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// A share's answer on the pipe: its bytes, the broken game, the rule's length and text.
void send(int fd, const std::vector<std::byte>& bytes, const Verdict& v)
{
    const std::size_t length = v.rule.size();
    // The order and sizes must match receive; raw bytes suffice because both ends are the same
    // program after a fork.
    const bool ok = write_all(fd, bytes.data(), bytes.size()) && write_all(fd, &v.game, sizeof v.game) &&
                    write_all(fd, &length, sizeof length) && write_all(fd, v.rule.data(), length);
    ::_exit(ok ? 0 : 3);
}

bool receive(int fd, std::vector<std::byte>& bytes, Verdict& v)
{
    std::size_t length = 0;
    // The length is checked before the resize, so a garbled one cannot ask for a huge string.
    if (!read_all(fd, bytes.data(), bytes.size()) || !read_all(fd, &v.game, sizeof v.game) ||
        !read_all(fd, &length, sizeof length) || length > 4096)
        return false;
    v.rule.resize(length);
    return read_all(fd, v.rule.data(), length);
}

}  // namespace

std::uint64_t game_seed(std::uint64_t seed, long index)
{
    // A bare xor would give seed 2, game 3 and seed 3, game 2 the same value, 1; mixing the index
    // first breaks that symmetry.
    return mix_seed(seed ^ mix_seed(static_cast<std::uint64_t>(index)));
}

int report_broken(const char* subcommand, const Verdict& verdict, std::uint64_t seed)
{
    std::fprintf(stderr, "tobrix-sim: %s: broken rule in game %ld (seed %llu): %s\n", subcommand,
                 verdict.game + 1, static_cast<unsigned long long>(seed), verdict.rule.c_str());
    return 1;
}

std::vector<std::vector<std::byte>> play_shares(long games, int jobs, std::size_t size, const ShareWork& work,
                                                Verdict& verdict)
{
    // At least one share, and no more than games: 8 jobs for 3 games make 3 shares.
    const long shares = std::clamp<long>(jobs, 1, std::max<long>(games, 1));
    std::vector<std::vector<std::byte>> results(static_cast<std::size_t>(shares),
                                                std::vector<std::byte>(size));
    std::vector<Verdict> verdicts(static_cast<std::size_t>(shares));
    // With 10 games in 3 shares the bounds are 0, 3, 6 and 10, so the shares hold 3, 3 and 4
    // games.
    const auto first_of = [&](long s) { return games * s / shares; };

    if (shares == 1) {
        verdicts[0] = work(0, games, results[0].data());
    } else {
        std::fflush(nullptr);  // a child must not write out the parent's buffered output again
        std::vector<std::pair<pid_t, int>> children;
        for (long s = 0; s < shares; ++s) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("tobrix-sim: pipe");
                std::exit(1);
            }
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("tobrix-sim: fork");
                std::exit(1);
            }
            if (pid == 0) {
                ::close(fds[0]);
                auto& bytes = results[s];
                const Verdict v = work(first_of(s), first_of(s + 1) - first_of(s), bytes.data());
                // send leaves by _exit, which flushes no stdio buffers and keeps the child out of
                // the parent's loop.
                std::fflush(nullptr);
                send(fds[1], bytes, v);
            }
            ::close(fds[1]);
            children.emplace_back(pid, fds[0]);
        }
        for (long s = 0; s < shares; ++s) {
            const auto [pid, fd] = children[s];
            // Read before waiting: a worker whose answer overfills the pipe cannot exit until it
            // is read.
            const bool ok = receive(fd, results[s], verdicts[s]);
            ::close(fd);
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "tobrix-sim: a worker process for games %ld to %ld failed\n",
                             first_of(s) + 1, first_of(s + 1));
                std::exit(1);
            }
        }
    }
    verdict = Verdict{};
    for (const Verdict& v : verdicts)
        if (v.game >= 0 && (verdict.game < 0 || v.game < verdict.game)) verdict = v;
    return results;
}

}  // namespace tobrix::sim
