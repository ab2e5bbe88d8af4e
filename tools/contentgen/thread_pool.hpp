#pragma once
// Runs fn(i) for i in [0, n) on up to `threads` workers. Each index writes only its
// own results, so the output never depends on the number of threads.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace cg {

template <class Fn>
void parallelFor(int n, int threads, Fn fn) {
    threads = std::max(1, std::min(threads, n));
    if (threads == 1) {
        for (int i = 0; i < n; ++i)
            fn(i);
        return;
    }
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int i; (i = next.fetch_add(1)) < n;)
                fn(i);
        });
    for (auto& th : pool)
        th.join();
}

}  // namespace cg
