#pragma once

// A guard against a call that never returns (an open or a read that waits
// for a pipe's writer, an endless file): that the call returns at all is
// what the test checks. While the guard lives a thread waits; if the guard
// is not gone after `delai` (minutes, far more than the slowest machine
// needs: it measures nothing, it only turns a hang into a failure), the
// test program says what did not return and stops, failed.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// The longest a test waits for something that must come (a reply on the
// loopback interface, a timer's tick), in milliseconds: a guard against a
// hang on a loaded machine, not a measure.
constexpr int AttenteMaxMs = 120'000;

class GardeFou
{
public:
    explicit GardeFou(std::string quoi, std::chrono::seconds delai = std::chrono::minutes(5))
        : m_quoi(std::move(quoi)), m_fil([this, delai] {
              std::unique_lock<std::mutex> verrou(m_mutex);
              if (!m_fini.wait_for(verrou, delai, [this] { return m_rendu; })) {
                  std::fprintf(stderr, "Ne revient pas : %s\n", m_quoi.c_str());
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~GardeFou()
    {
        {
            std::lock_guard<std::mutex> verrou(m_mutex);
            m_rendu = true;
        }
        m_fini.notify_one();
        m_fil.join();
    }
    GardeFou(const GardeFou&) = delete;
    GardeFou& operator=(const GardeFou&) = delete;

private:
    std::string m_quoi;
    std::mutex m_mutex;
    std::condition_variable m_fini;
    bool m_rendu = false;
    std::thread m_fil;   // last: it starts once the rest is ready
};
