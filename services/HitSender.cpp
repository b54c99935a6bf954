#include "services/HitSender.h"

#include "engine/core/Log.h"
#include "services/UrlEscape.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t kMaxWaiting = 32;
constexpr long kConnectTimeoutSeconds = 5;
constexpr long kTimeoutSeconds = 10;
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The system's libcurl, opened with the first hit: with analytics off (the default) the game
// never loads it nor the thirty libraries it pulls in, which start-up and memory would pay for.
struct Curl {
    CURLcode (*global_init)(long);
    void (*global_cleanup)();
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);

    // Null, with the reason in `problem`, when the library or one of its calls is missing.
    static std::unique_ptr<Curl> open(std::string& problem)
    {
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            problem = dlerror();
            return nullptr;
        }
        auto curl = std::make_unique<Curl>();
        const bool found = bind(library, "curl_global_init", curl->global_init, problem) &&
                           bind(library, "curl_global_cleanup", curl->global_cleanup, problem) &&
                           bind(library, "curl_easy_init", curl->easy_init, problem) &&
                           bind(library, "curl_easy_setopt", curl->easy_setopt, problem) &&
                           bind(library, "curl_easy_perform", curl->easy_perform, problem) &&
                           bind(library, "curl_easy_cleanup", curl->easy_cleanup, problem) &&
                           bind(library, "curl_easy_strerror", curl->easy_strerror, problem);
        // Kept loaded to the end: curl's threads and handlers may outlive the worker's last call.
        return found ? std::move(curl) : nullptr;
    }

private:
    template <typename F>
    static bool bind(void* library, const char* name, F& f, std::string& problem)
    {
        f = reinterpret_cast<F>(dlsym(library, name));
        if (f == nullptr) problem = std::string(kCurlLibrary) + " has no " + name;
        return f != nullptr;
    }
};

class Worker {
public:
    // Without libcurl every hit is dropped, as in a build without analytics; said once.
    explicit Worker(std::unique_ptr<Curl> curl) : curl_(std::move(curl))
    {
        if (!curl_) return;
        // Not thread-safe in older libcurl: done here, on the main thread, before the worker runs.
        curl_->global_init(CURL_GLOBAL_DEFAULT);
        thread_ = std::thread([this] { run(); });
    }

    ~Worker()
    {
        if (!curl_) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
        curl_->global_cleanup();
    }

    void push(std::string url)
    {
        if (!curl_) return;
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
        engine::Log::line("analytics: curl refused the request " + url + " (" + curl_->easy_strerror(code) +
                          "); later refusals are not logged");
    }

    void get(const std::string& url)
    {
        CURL* curl = curl_->easy_init();
        if (curl == nullptr) return;
        const auto setopt = curl_->easy_setopt;
        CURLcode code = setopt(curl, CURLOPT_URL, url.c_str());
        setopt(curl, CURLOPT_HTTPGET, 1L);
        setopt(curl, CURLOPT_NOSIGNAL, 1L);
        setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
        setopt(curl, CURLOPT_WRITEFUNCTION, &Worker::discard);
        setopt(curl, CURLOPT_NOPROGRESS, 0L);
        setopt(curl, CURLOPT_XFERINFOFUNCTION, &Worker::abortWhenStopping);
        setopt(curl, CURLOPT_XFERINFODATA, this);
        if (code == CURLE_OK) code = curl_->easy_perform(curl);
        curl_->easy_cleanup(curl);
        if (refused(code)) noteRefused(url, code);
    }

    std::unique_ptr<Curl> curl_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> waiting_;
    bool stopping_ = false;
    std::atomic<bool> refusalLogged_{false};
    std::thread thread_;
};

} // namespace

// The same bytes curl_easy_escape gives, without loading curl for it.
std::string HitSender::escape(const std::string& text) { return urlEscape(text); }

void HitSender::send(std::string url)
{
    static Worker worker([] {
        std::string problem;
        std::unique_ptr<Curl> curl = Curl::open(problem);
        if (!curl) engine::Log::line("analytics: " + problem + "; screen views are not sent");
        return curl;
    }());
    worker.push(std::move(url));
}

bool HitSender::available() { return true; }
