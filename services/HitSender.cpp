#include "services/HitSender.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <atomic>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t kMaxWaiting = 32;
constexpr long kConnectTimeoutSeconds = 5;
constexpr long kTimeoutSeconds = 10;

class Worker {
public:
    Worker()
    {
        // Not thread-safe in older libcurl: done here, on the main thread, before the worker runs.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        thread_ = std::thread([this] { run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
        curl_global_cleanup();
    }

    void push(std::string url)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_.size() >= kMaxWaiting) return;
            waiting_.push_back(std::move(url));
        }
        wake_.notify_one();
    }

private:
    void run()
    {
        for (;;) {
            std::string url;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
                if (stopping_) return;
                url = std::move(waiting_.front());
                waiting_.pop_front();
            }
            get(url);
        }
    }

    // The answer is not wanted.
    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

    // A request in flight when the program ends is cut short instead of holding up the exit.
    static int abortWhenStopping(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<Worker*>(self)->stopRequested() ? 1 : 0;
    }

    bool stopRequested()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    }

    // A request curl won't even make is our fault, not the network's: worth one log line.
    static bool refused(CURLcode code)
    {
        return code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_BAD_FUNCTION_ARGUMENT;
    }

    void noteRefused(const std::string& url, CURLcode code)
    {
        if (refusalLogged_.exchange(true)) return;
        engine::Log::line("analytics: curl refused the request " + url + " (" + curl_easy_strerror(code) +
                          "); later refusals are not logged");
    }

    void get(const std::string& url)
    {
        CURL* curl = curl_easy_init();
        if (curl == nullptr) return;
        CURLcode code = curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Worker::discard);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Worker::abortWhenStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        if (code == CURLE_OK) code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        if (refused(code)) noteRefused(url, code);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> waiting_;
    bool stopping_ = false;
    std::atomic<bool> refusalLogged_{false};
    std::thread thread_;
};

} // namespace

std::string HitSender::escape(const std::string& text)
{
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) return {};
    std::string out = escaped;
    curl_free(escaped);
    return out;
}

void HitSender::send(std::string url)
{
    static Worker worker;
    worker.push(std::move(url));
}

bool HitSender::available() { return true; }
