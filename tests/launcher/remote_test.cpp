// Remote modules against a real HTTPS server on 127.0.0.1 with a test CA and a test signing key.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/player.hpp"
#include "harness.hpp"
#include "launcher/loader.hpp"
#include "platform/net.hpp"
#include "platform/signature.hpp"

namespace sig = platform::signature;

namespace {

// A file that cannot be opened reads as empty, so a missing cache file shows up as a failed
// comparison with the expected build.
std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A test CA, a server certificate for 127.0.0.1 signed by it, and a second, unrelated CA.
struct Pki {
    // Holds the keys and certificates for as long as the object lives; Server loads srv.pem and
    // srv.key from here.
    TempDir dir;
    // Stays false if a single openssl step fails. Tests that need TLS assert it first, so a
    // missing tool is not mistaken for a loader error.
    bool ok = false;
    Pki() {
        const std::string d = dir.str();
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
        // The client connects to an address, not a host name, so the certificate must carry it as
        // an IP entry. The temporary stream closes the file before openssl reads it.
        std::ofstream(dir.str("ext.cnf")) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
        // The steps are chained with &&, so the first failure ends the run. The second CA signs
        // nothing but itself, which makes it a well-formed bundle that does not vouch for the
        // server. -nodes leaves the keys without a passphrase, so nothing prompts.
        std::string cmd =
            "cd '" + d + "' && " +  //
            "openssl req -x509" + ec + "-keyout ca.key -out ca.pem -days 2 -subj '/CN=Test CA'" +
            " && openssl req -x509" + ec + "-keyout other.key -out other.pem -days 2 -subj '/CN=Other CA'" +
            " && openssl req" + ec + "-keyout srv.key -out srv.csr -subj '/CN=127.0.0.1'" +
            " && openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out srv.pem" +
            " -days 2 -extfile ext.cnf";
        // The parentheses make the redirection cover the whole chain and not just its last
        // command.
        ok = std::system(("(" + cmd + ") >/dev/null 2>&1").c_str()) == 0;
    }
    std::string ca() const { return dir.str("ca.pem"); }
    std::string otherCa() const { return dir.str("other.pem"); }
};

// Built on first use and shared by the tests of this program, because making the keys and
// certificates starts several processes.
const Pki& pki() {
    static Pki p;
    return p;
}

// The tests fill this by position, so the order of the fields matters: {200, body, true} is
// chunked, {302, "", false, url} a redirect, and a fifth value sets the drip.
struct Reply {
    int status = 200;
    std::string body;
    // A chunked reply carries no length, so the client cannot know the total in advance.
    bool chunked = false;
    std::string location;  // a redirect
    int dripMs = 0;        // chunked, one byte every dripMs
};

// An HTTPS (or plain) server on 127.0.0.1 serving a table of replies by path.
class Server {
public:
    // Port 0 takes any free port. A given port lets a server appear at an address that was
    // configured before it existed. If binding fails, no thread is started and port() is not
    // positive.
    explicit Server(bool tls, int port = 0) {
        if (tls)
            svr_ = std::make_unique<httplib::SSLServer>(pki().dir.str("srv.pem").c_str(),
                                                        pki().dir.str("srv.key").c_str());
        else
            svr_ = std::make_unique<httplib::Server>();
        // One handler answers every path. It runs on the server's threads while the test thread
        // calls serve, hits and sent, so the tables are touched under m_.
        svr_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> g(m_);
            // Counted before the lookup, so a request that ends in 404 is a hit as well.
            ++hits_[req.path];
            auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                res.status = 404;
                return;
            }
            const Reply r = it->second;
            res.status = r.status;
            if (!r.location.empty()) res.set_header("Location", r.location);
            if (r.chunked || r.dripMs) {
                // The provider is called after this handler has returned and released m_. It
                // therefore holds the body and path by value, and takes the lock itself when it
                // needs the tables.
                res.set_chunked_content_provider(
                    "application/octet-stream", [this, path = req.path, body = r.body, drip = r.dripMs](
                                                    size_t off, httplib::DataSink& sink) {
                        // Returning false breaks off the reply, so a long or slow transfer cannot
                        // hold up the destructor.
                        if (stopping_) return false;
                        // A body of 10000 bytes goes out as 4096, 4096 and 1808; with a drip it
                        // goes byte by byte.
                        size_t n = std::min<size_t>(drip ? 1 : 4096, body.size() - off);
                        // An empty body gives n = 0: nothing is written and the reply is finished
                        // below. A failed write means the client has gone, which ends the
                        // transfer.
                        if (n && !sink.write(body.data() + off, n)) return false;
                        {
                            std::lock_guard<std::mutex> g(m_);
                            // A repeated request starts again at offset 0; the maximum keeps the
                            // furthest point that any of them reached.
                            sent_[path] = std::max<size_t>(sent_[path], off + n);
                        }
                        if (off + n >= body.size()) {
                            sink.done();
                        } else if (drip) {  // the server's pace, not the test's
                            std::unique_lock<std::mutex> l(m_);
                            // Waiting releases m_, so other requests and the test can go on, and
                            // the destructor can cut the pause short.
                            stop_.wait_for(l, std::chrono::milliseconds(drip),
                                           [this] { return stopping_.load(); });
                        }
                        return true;
                    });
            } else {
                res.set_content(r.body, "application/octet-stream");
            }
        });
        // Bound before the thread starts, so the port is final when the constructor returns and
        // the test can build its URLs at once.
        port_ =
            port ? (svr_->bind_to_port("127.0.0.1", port) ? port : -1) : svr_->bind_to_any_port("127.0.0.1");
        if (port_ > 0) {
            thread_ = std::thread([this] { svr_->listen_after_bind(); });
            while (!svr_->is_running()) std::this_thread::yield();  // stop() must find it listening
        }
    }
    // The order matters: raise the flag, wake replies that are pausing, stop the server, then
    // join. The thread works on the members, so it must have ended before they are destroyed.
    ~Server() {
        stopping_ = true;
        stop_.notify_all();
        svr_->stop();
        if (thread_.joinable()) thread_.join();
    }
    // Can be called while the server runs. A second call for the same path replaces the reply,
    // which the update tests use to publish another build.
    void serve(const std::string& path, Reply r) {
        std::lock_guard<std::mutex> g(m_);
        replies_[path] = std::move(r);
    }
    // A path that was never requested gives 0, which the tests use to prove that no download was
    // tried.
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> g(m_);
        return hits_[path];
    }
    // The furthest byte of a chunked reply handed to the connection.
    size_t sent(const std::string& path) {
        std::lock_guard<std::mutex> g(m_);
        return sent_[path];
    }
    int port() const { return port_; }
    // Ends in a slash, so callers append "android/Vandrel/..." without one, while the keys of the
    // reply table begin with a slash.
    std::string base(bool tls = true) const {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
    }

private:
    // SSLServer derives from httplib::Server, so one pointer serves both kinds.
    std::unique_ptr<httplib::Server> svr_;
    std::thread thread_;
    std::mutex m_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
    std::map<std::string, size_t> sent_;
    // Atomic because the provider reads it without holding m_.
    std::atomic<bool> stopping_{false};
    std::condition_variable stop_;
    int port_ = -1;
};

// A port nobody listens on (closed again at once).
int freePort() {
    // The address is zeroed, so bind gets port 0 and the system picks a free one, which
    // getsockname then reads back. The port is not reserved after the close, so the caller asserts
    // that it could bind it.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    int port = ntohs(a.sin_port);
    close(s);
    return port;
}

// Turns the formatted key into the one-line form used in the settings: the first line is cut off,
// then the final character, which has to be the line end.
std::string keyLine(const sig::SecretKey& k) {
    std::string t = sig::formatPublicKey(k.publicKey());
    t = t.substr(t.find('\n') + 1);
    t.pop_back();
    return t;
}

// A launcher with its own cache directory and signing key, so tests share neither cached modules
// nor keys unless they replace these on purpose.
struct Remote {
    TempDir cache;
    Harness h;
    // The name goes to the harness. Passing the same one again stands for another program start
    // with the same data.
    explicit Remote(const std::string& db = {}) : h(db) {}
    sig::SecretKey key = sig::generateKey();
    const std::string module = readAll(FIXTURE_MODULE);

    // Writes the public half of key into the settings, so a test that brings its own key must
    // assign it before this call. Single settings can be overridden afterwards.
    void configure(const std::string& base, const std::string& ca) {
        h.set("module_server", base);
        h.set("ca_bundle", ca);
        // The folder is not made here; the launcher has to create it, and the good case checks its
        // mode.
        h.set("cache_dir", cache.str("modules"));
        h.set("module_public_key", keyLine(key));
    }
    // The signed comment ties the bytes to a module number and a time. The time is fixed, so it
    // plays no part in tests that do not vary it; with signs by a different key.
    std::string signature(const std::string& body, int number, const sig::SecretKey* with = nullptr) {
        return sig::sign(with ? *with : key, body, sig::moduleComment(number, 1700000000));
    }
    // Picks game n on its catalogue page and lets the load run to its end.
    void pick(int n) {
        // Numbers up to 24 are picked at frame 3 and higher ones at frame 4, so 19 needs frame 3
        // and 27 frame 4. A failed ASSERT in here leaves just this method, and the calling test
        // goes on to its own checks.
        launcher::LauncherMc& L = h.toCatalogue();
        while (L.Fframe < (n <= 24 ? 3 : 4)) ASSERT_TRUE(h.click(h.at("nextBtn")));
        ASSERT_TRUE(h.click(h.at("TotalLevel.L" + std::to_string(n))));
        ASSERT_TRUE(h.settle());
    }
    bool cached(int n) { return fs::exists(cache.str("modules/" + std::to_string(n) + ".so")); }
};

// Path under which the launcher asks for a module; the signature is expected beside it with
// .minisig added.
const std::string kPath = "/android/Vandrel/";

}  // namespace

// Each case starts with a new server, cache and key from a setup that would load, then spoils one
// thing, so the expected error can be traced to that one thing.
TEST(RemoteModules, RefusedUnlessServedSecurelyAndSignedForThisNumber) {
    ASSERT_TRUE(pki().ok) << "openssl could not make the test certificates";
    // Target of the redirect case. It offers the genuine module, so the refusal there is due to
    // the unencrypted connection and not to the content.
    Server plain(false);
    struct Case {
        const char* name;
        // Runs after configure, so a case can also override a setting.
        std::function<void(Remote&, Server&)> setup;
        bool loads;
        const char* error;  // part of the load error
    };
    const Case cases[] = {
        {"good",
         [](Remote& r, Server& s) {
             s.serve(kPath + "19.so", {200, r.module});
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
         },
         true, ""},
        {"tampered bytes",
         [](Remote& r, Server& s) {
             std::string bad = r.module;
             // Flips one bit in the middle. The length stays the same and the signature is that of
             // the unchanged bytes, so only checking the content can notice it.
             bad[bad.size() / 2] ^= 1;
             s.serve(kPath + "19.so", {200, bad});
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
         },
         false, "does not match"},
        {"wrong key",
         [](Remote& r, Server& s) {
             sig::SecretKey other = sig::generateKey();
             s.serve(kPath + "19.so", {200, r.module});
             // A well-formed signature over the right bytes and number, made by a key the settings
             // do not name.
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19, &other)});
         },
         false, "another key"},
        {"signed for another number",
         [](Remote& r, Server& s) {
             s.serve(kPath + "19.so", {200, r.module});
             // Right bytes and right key, but the signed comment says 27, so one game cannot be
             // served in place of another.
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 27)});
         },
         false, "another module"},
        {"missing signature",
         [](Remote& r, Server& s) {
             // Without a table entry the signature request is answered with 404.
             s.serve(kPath + "19.so", {200, r.module});
         },
         false, "HTTP status 404"},
        {"malformed signature",
         [](Remote& r, Server& s) {
             s.serve(kPath + "19.so", {200, r.module});
             s.serve(kPath + "19.so.minisig", {200, "untrusted comment: x\nnonsense\n"});
         },
         false, "signature"},
        {"server error",
         [](Remote& r, Server& s) {
             s.serve(kPath + "19.so", {500, "oops"});
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
         },
         false, "HTTP status 500"},
        {"oversized body",
         [](Remote& r, Server& s) {
             // The limit lies far below the size of the fixture, which is otherwise genuine and
             // correctly signed.
             r.h.set("module_size_limit", "4096");
             s.serve(kPath + "19.so", {200, r.module});
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
         },
         false, "larger than"},
        {"redirect to plain http",
         [&plain](Remote& r, Server& s) {
             plain.serve(kPath + "19.so", {200, r.module});
             s.serve(kPath + "19.so", {302, "", false, plain.base(false) + "android/Vandrel/19.so"});
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
         },
         false, "download failed"},
        {"untrusted certificate",
         [](Remote& r, Server& s) {
             // Replaces the bundle by a CA that did not sign the server's certificate, so the
             // connection itself must fail.
             r.h.set("ca_bundle", pki().otherCa());
             s.serve(kPath + "19.so", {200, r.module});
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
         },
         false, "download failed"},
        {"no trusted key configured",
         [](Remote& r, Server& s) {
             r.h.set("module_public_key", "");
             s.serve(kPath + "19.so", {200, r.module});
             s.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
         },
         false, "no trusted module key"},
        {"signed bytes that are no module",
         [](Remote& r, Server& s) {
             // The signature fits this text, so the checks on the signature pass and the refusal
             // must come from opening the module.
             s.serve(kPath + "19.so", {200, "just text"});
             s.serve(kPath + "19.so.minisig", {200, r.signature("just text", 19)});
         },
         false, "cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server server(true);
        Remote r;
        r.configure(server.base(), pki().ca());
        c.setup(r, server);
        resetFixtureMark();
        r.pick(19);
        launcher::LauncherMc& L = r.h.L();
        if (c.loads) {
            ASSERT_NE(L.hostedGame(), nullptr) << L.lastLoadError();
            EXPECT_EQ(L.hostedGame()->catalogueNumber(), 19);
            EXPECT_EQ(r.h.flag("accesses"), "1");
            EXPECT_FALSE(r.h.visible("mmc"));
            EXPECT_FALSE(r.h.visible("LoaderBar"));  // reached frame 100
            struct stat st {};
            ASSERT_EQ(stat(r.cache.str("modules/19.so").c_str(), &st), 0);
            // Owner-only modes: others can neither read the cached file nor look into its
            // directory.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            ASSERT_EQ(stat(r.cache.str("modules").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_TRUE(fixtureRan());
            continue;
        }
        EXPECT_EQ(L.hostedGame(), nullptr);
        // State after a failure: the explanation and the retry button are shown, while the loading
        // text and the bar are gone.
        EXPECT_TRUE(r.h.visible("txtInfo1"));
        EXPECT_TRUE(r.h.visible("refresBtn"));
        EXPECT_FALSE(r.h.visible("loadTxt"));
        EXPECT_FALSE(r.h.visible("LoaderBar")) << "progress drawn under the retry";
        EXPECT_NE(L.lastLoadError().find(c.error), std::string::npos) << L.lastLoadError();
        EXPECT_FALSE(fixtureRan()) << "module code ran";
        if (std::string(c.name) == "tampered bytes") {
            // The whole file had arrived: the bar reached its end and stays hidden on a retry.
            ASSERT_TRUE(r.h.click(r.h.at("refresBtn")));
            EXPECT_FALSE(r.h.visible("LoaderBar"));
            // Lets the second attempt finish, so the cache check below also covers a retry.
            ASSERT_TRUE(r.h.settle());
        }
        // Correctly signed bytes may reach the cache even though they are no module. In the other
        // failing cases nothing may be stored.
        if (std::string(c.name) != "signed bytes that are no module") {
            EXPECT_FALSE(r.cached(19));
        }
    }
}

TEST(RemoteModules, OfflineFirstThenRetrySucceeds) {
    ASSERT_TRUE(pki().ok);
    const int port = freePort();
    Remote r;
    r.configure("https://127.0.0.1:" + std::to_string(port) + "/", pki().ca());
    // The port is closed, so the connection is refused and the load ends without a server.
    r.pick(27);
    launcher::LauncherMc& L = r.h.L();
    ASSERT_EQ(L.hostedGame(), nullptr);
    ASSERT_TRUE(r.h.visible("refresBtn"));
    EXPECT_FALSE(r.h.visible("LoaderBar")) << "progress drawn under the retry";
    EXPECT_NE(L.lastLoadError().find("download failed"), std::string::npos) << L.lastLoadError();
    // Still offline: the retry fails again.
    ASSERT_TRUE(r.h.click(r.h.at("refresBtn")));
    // Looked at before settle, while the retry is still under way; once it has failed the bar must
    // be hidden again.
    EXPECT_TRUE(r.h.visible("LoaderBar")) << "the retry's download shows its progress";
    ASSERT_TRUE(r.h.settle());
    EXPECT_FALSE(r.h.visible("LoaderBar"));
    ASSERT_TRUE(r.h.visible("refresBtn"));
    // The connection is back.
    Server server(true, port);
    // The launcher still uses the address set at the start, so the server must come up on that
    // very port.
    ASSERT_EQ(server.port(), port);
    server.serve(kPath + "27.so", {200, r.module, true});  // chunked: no total known
    server.serve(kPath + "27.so.minisig", {200, r.signature(r.module, 27)});
    ASSERT_TRUE(r.h.click(r.h.at("refresBtn")));
    EXPECT_TRUE(r.h.visible("loadTxt"));
    ASSERT_TRUE(r.h.settle());
    // The same launcher object succeeds after two failures, without a restart or a change of
    // settings.
    ASSERT_NE(L.hostedGame(), nullptr) << L.lastLoadError();
    EXPECT_EQ(L.hostedGame()->catalogueNumber(), 27);
    EXPECT_FALSE(r.h.visible("LoaderBar"));
}

TEST(RemoteModules, ProgressBarFrames) {
    struct Case {
        // The percentage is rounded down and kept between 1 and 100: 505 of 1000 gives 50, 9 of
        // 1000 gives 1, 2000 of 1000 gives 100. With a total of 0 the frame is 1 before any byte
        // and 100 after. The last case gives 50 for sizes that do not fit in 32 bits.
        uint64_t loaded, total;
        int frame;
    } cases[] = {{0, 1000, 1},    {9, 1000, 1},    {10, 1000, 1},     {20, 1000, 2},
                 {505, 1000, 50}, {999, 1000, 99}, {1000, 1000, 100}, {0, 0, 1},
                 {1, 0, 100},     {5000, 0, 100},  {2000, 1000, 100}, {1ull << 40, 1ull << 41, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(launcher::progressFrame(c.loaded, c.total), c.frame) << c.loaded << "/" << c.total;

    ASSERT_TRUE(pki().ok);
    Server server(true);
    Remote r;
    r.configure(server.base(), pki().ca());
    std::string big = r.module + std::string(1 << 20, '\0');  // more reads, more progress reports
    server.serve(kPath + "20.so", {200, big});
    server.serve(kPath + "20.so.minisig", {200, r.signature(big, 20)});
    // Takes the steps of pick without its settle, because the bar has to be watched while the load
    // is running.
    launcher::LauncherMc& L = r.h.toCatalogue();
    while (L.Fframe < 3) ASSERT_TRUE(r.h.click(r.h.at("nextBtn")));
    ASSERT_TRUE(r.h.click(r.h.at("TotalLevel.L20")));
    std::vector<int> frames;
    // The limit turns a load that never ends into a failed check instead of a hanging test.
    for (int i = 0; i < 4000 && L.loader()->busy(); ++i) {
        L.waitForNetwork(20);
        r.h.rt->advanceFrames(1);
        int f = r.h.at("LoaderBar")->currentFrame();
        // Records changes only, so frames such as 1, 1, 5, 5, 100 become 1, 5, 100.
        if (frames.empty() || frames.back() != f) frames.push_back(f);
    }
    ASSERT_NE(L.hostedGame(), nullptr) << L.lastLoadError();
    ASSERT_FALSE(frames.empty());
    // The bar may skip frames, depending on how the data arrives, but it must not run backwards.
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    EXPECT_EQ(frames.back(), 100);
    EXPECT_FALSE(r.h.visible("LoaderBar"));
}

TEST(RemoteModules, FetchRefusesPlainHttp) {
    Server plain(false);
    plain.serve("/x", {200, "hello"});
    // The server is running and would answer with "hello", so the failure comes from the scheme of
    // the URL. It must be there at the first poll, with no wait for the network.
    platform::net::Fetch f(plain.base(false) + "x", {});
    EXPECT_EQ(f.poll(), platform::net::Fetch::State::Failed);
    EXPECT_NE(f.error().find("only https"), std::string::npos) << f.error();
}

namespace {

// Like Remote::signature, but with the key and the time chosen by the caller.
std::string signedAt(const sig::SecretKey& key, const std::string& body, int number, long long stamp) {
    return sig::sign(key, body, sig::moduleComment(number, stamp));
}

// A module loader on its own, polled frame by frame as the launcher does.
struct DirectLoad {
    Harness h;
    TempDir cache;
    sig::SecretKey key = sig::generateKey();
    const std::string module = readAll(FIXTURE_MODULE);
    // Tests adjust this before the first run, because that is when the loader is built from it.
    launcher::LoaderConfig cfg;
    std::vector<std::string> errors;
    int completes = 0;
    // Declared last, so it is destroyed first, while the runtime it was built on and the lists its
    // handlers write to still exist.
    std::unique_ptr<launcher::ModuleLoader> loader;

    DirectLoad() {
        cfg.cacheDir = cache.str("modules");
        cfg.fetch.caBundle = pki().ca();
        cfg.trustedKey = key.publicKey();
    }
    // Runs one load of game 19 from base to its end; returns the frames that ran meanwhile.
    int run(const std::string& base) {
        // Created on the first run and kept, so repeated runs go through the same loader, and
        // completes and errors add up.
        if (!loader) {
            launcher::ModuleLoader::Handlers hs;
            hs.complete = [this] { ++completes; };
            hs.error = [this](const std::string& why) { errors.push_back(why); };
            loader = std::make_unique<launcher::ModuleLoader>(*h.rt, cfg, std::move(hs));
        }
        loader->load(19, base + "android/Vandrel/19.so", true);
        int frames = 0;
        // The limit ends a load that never finishes. Each round waits for the network, lets the
        // loader act on what arrived and then advances one frame, so a loader that blocked would
        // show up as a low frame count.
        while (loader->busy() && frames < 100000) {
            loader->wait(20);
            loader->poll();
            h.rt->advanceFrames(1);
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST(RemoteModules, NeverOlderThanTheNewestAccepted) {
    ASSERT_TRUE(pki().ok);
    TempDir shared;  // the data directory and the cache, across program starts
    Server server(true);
    const sig::SecretKey key = sig::generateKey();
    const std::string plain = readAll(FIXTURE_MODULE);
    // The zeros after the end do not stop the module from loading, but they make the content
    // differ, so the cache shows which build it holds.
    const std::string padded = plain + std::string(64, '\0');  // another build of the same game
    const std::string cached = shared.str("cache/19.so");
    // The steps build on one another through the shared cache and database, so their order
    // matters. Step three is signed at 1999, between the refused 1000 and the accepted 2000: it
    // would load if the refusal had lowered the mark.
    struct Step {
        const char* name;
        // Seconds since 1970, as the messages show: 1000 is 00:16:40, 2000 is 00:33:20 and 3000 is
        // 00:50:00.
        long long stamp;
        const std::string* body;
        bool loads;
        const std::string* cachedAfter;
        const char* db = "vandrel.db";  // a new name: a fresh data directory with the same cache
        std::function<void()> before = {};
        const char* shown = "";  // part of the refusal
    } steps[] = {
        {"first", 2000, &padded, true, &padded},
        {"older after newer",
         1000,
         &plain,
         false,
         &padded,
         "vandrel.db",
         {},
         "signed 1970-01-01 00:16:40 UTC, newest accepted signed 1970-01-01 00:33:20 UTC"},
        {"older again, after a refusal", 1999, &plain, false, &padded},
        {"newer after older", 3000, &plain, true, &plain},
        {"the same again", 3000, &plain, true, &plain},
        {"older, with a fresh data directory",
         2500,
         &padded,
         false,
         &plain,
         "fresh.db",
         {},
         "newest accepted signed 1970-01-01 00:50:00 UTC"},
        {"older, fresh data directory, the cache copy damaged", 2500, &padded, true, &padded, "fresh2.db",
         [&] {
             std::string b = readAll(cached);
             // The cached copy no longer fits its signature, so its time of 3000 must not count.
             // With no record in the new database either, a build signed at 2500 is accepted.
             b[b.size() / 2] ^= 1;
             std::ofstream(cached, std::ios::binary | std::ios::trunc) << b;
         }},
        {"older, fresh data directory, the cache signature of another key", 2400, &plain, true, &plain,
         "fresh3.db",
         [&] {
             // The time of 9000 would rule out the build signed at 2400 if it were believed, but
             // it is signed by a foreign key and must be ignored.
             std::ofstream(cached + ".minisig", std::ios::trunc)
                 << signedAt(sig::generateKey(), readAll(cached), 19, 9000);
         }},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        // Runs before the launcher is created, so the damage is in place when it starts.
        if (st.before) st.before();
        server.serve(kPath + "19.so", {200, *st.body});
        server.serve(kPath + "19.so.minisig", {200, signedAt(key, *st.body, 19, st.stamp)});
        // The same name as in the step before means a restart with the same records; a new name
        // leaves the cached file and its signature as the only evidence of what was accepted.
        Remote r(shared.str(st.db));
        // Must come before configure, which writes the public half into the settings.
        r.key = key;
        r.configure(server.base(), pki().ca());
        // Overrides the cache folder set by configure, which would vanish with this Remote at the
        // end of the step.
        r.h.set("cache_dir", shared.str("cache"));
        resetFixtureMark();
        r.pick(19);
        launcher::LauncherMc& L = r.h.L();
        if (st.loads) {
            EXPECT_NE(L.hostedGame(), nullptr) << L.lastLoadError();
        } else {
            EXPECT_EQ(L.hostedGame(), nullptr);
            EXPECT_FALSE(fixtureRan()) << "module code ran";
            EXPECT_TRUE(r.h.visible("refresBtn"));
            EXPECT_NE(L.lastLoadError().find("older than the one accepted before"), std::string::npos)
                << L.lastLoadError();
            EXPECT_NE(L.lastLoadError().find(st.shown), std::string::npos) << L.lastLoadError();
        }
        // After a refusal the newer build must still be there, not the refused one. Comparing
        // inside EXPECT_TRUE keeps binary content out of the failure message.
        EXPECT_TRUE(readAll(cached) == *st.cachedAfter) << "the cache holds the wrong build";
    }
}

TEST(RemoteModules, NoKeyFailsAtOnceWithoutDownloading) {
    ASSERT_TRUE(pki().ok);
    struct Case {
        const char* key;
        // The message has to tell the user where to set the key, so it names this file, or says
        // that none was read.
        const char* settingsFile;  // the file the settings were read from
        const char* error;
        const char* file;  // how the message names the settings file
    } cases[] = {
        {"", "/etc/elsewhere/given.conf", "module_public_key is not set",
         "the settings file /etc/elsewhere/given.conf"},
        {"", "", "module_public_key is not set", "a settings file (none was read)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.settingsFile);
        Server server(true);
        Remote r;
        r.configure(server.base(), pki().ca());
        r.h.set("module_public_key", c.key);
        r.h.options.settingsFile = c.settingsFile;
        // Module and signature are both available, so zero hits at the end mean that nothing was
        // asked for, not that nothing was found.
        server.serve(kPath + "19.so", {200, r.module});
        server.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
        launcher::LauncherMc& L = r.h.toCatalogue();
        while (L.Fframe < 3) ASSERT_TRUE(r.h.click(r.h.at("nextBtn")));
        ASSERT_TRUE(r.h.click(r.h.at("TotalLevel.L19")));
        r.h.rt->advanceFrames(2);  // no network wait: the refusal is immediate
        EXPECT_FALSE(L.loader()->busy());
        EXPECT_TRUE(r.h.visible("refresBtn"));
        EXPECT_NE(L.lastLoadError().find(c.error), std::string::npos) << L.lastLoadError();
        EXPECT_NE(L.lastLoadError().find(c.file), std::string::npos) << L.lastLoadError();
        EXPECT_FALSE(r.h.visible("LoaderBar"));
        EXPECT_EQ(server.hits(kPath + "19.so.minisig") + server.hits(kPath + "19.so"), 0);
    }
}

TEST(RemoteModules, SlowOrOversizedSignatureGivesUpWhileFramesRun) {
    ASSERT_TRUE(pki().ok);
    {
        Server server(true);
        DirectLoad d;
        d.cfg.fetch.lowSpeedTimeS = 2;  // the same rule as 300 bytes a second for 15 s, sooner
        // Data keeps trickling in, so waiting for silence on the line would not end this download;
        // it takes a rule on the average speed.
        server.serve(kPath + "19.so.minisig", {200, d.module, true, "", 200});  // 5 bytes a second
        server.serve(kPath + "19.so", {200, d.module});
        const int frames = d.run(server.base());
        ASSERT_EQ(d.errors.size(), 1u);
        EXPECT_NE(d.errors[0].find("timed out"), std::string::npos) << d.errors[0];
        // Shows that the loop in run kept turning during the timeout instead of standing in one
        // blocking call.
        EXPECT_GT(frames, 10) << "frames stopped while the download waited";
        EXPECT_EQ(d.completes, 0);
        // The signature comes first: when it cannot be had, the module itself is not requested.
        EXPECT_EQ(server.hits(kPath + "19.so"), 0);
    }
    // 40 MiB against a limit of 8192 bytes, large enough to tell a transfer that was cut off from
    // one that was read to the end and then refused.
    const std::string huge(40u << 20, 'A');
    // With a length the size is announced before the body; a chunked reply has none, so the bytes
    // must be counted as they arrive.
    for (bool chunked : {true, false}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        Server server(true);
        DirectLoad d;
        server.serve(kPath + "19.so.minisig", {200, huge, chunked});
        server.serve(kPath + "19.so", {200, d.module});
        d.run(server.base());
        ASSERT_EQ(d.errors.size(), 1u);
        EXPECT_NE(d.errors[0].find("larger than 8192"), std::string::npos) << d.errors[0];
        if (chunked) {
            // The server got rid of less than half, so the client hung up early. Progress is
            // recorded for chunked replies only, hence the condition.
            EXPECT_LT(server.sent(kPath + "19.so.minisig"), huge.size() / 2);
        }
        EXPECT_EQ(server.hits(kPath + "19.so"), 0);
    }
}

TEST(RemoteModules, ReplacedCacheFileNeverRuns) {
    ASSERT_TRUE(pki().ok);
    Server server(true);
    DirectLoad d;
    server.serve(kPath + "19.so", {200, d.module});
    server.serve(kPath + "19.so.minisig", {200, signedAt(d.key, d.module, 19, 1700000000)});
    // Another program of the same user keeps putting its own module in place of the cache file.
    const std::string swapped = readAll(FIXTURE_SWAPPED_MODULE);
    const std::string dir = d.cfg.cacheDir;
    // Made in advance so that the swapper can write from the start. Mode 0700 and this user as
    // owner let the loader use the directory itself.
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    // This variable is how the swapped module's code would show itself, so a value inherited from
    // the environment must go first.
    unsetenv("VANDREL_FIXTURE_SWAPPED");
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        const std::string tmp = dir + "/swap.tmp", target = dir + "/19.so";
        while (!stop) {
            std::ofstream(tmp, std::ios::binary | std::ios::trunc) << swapped;
            // Renaming within one directory replaces the file in a single step, so the loader
            // meets a complete foreign module, which would load, and not a half-written one.
            if (std::rename(tmp.c_str(), target.c_str()) == 0) ++swaps;
        }
    });
    for (int i = 0; i < 30; ++i) d.run(server.base());
    stop = true;
    // Joined before the results are read, so the last run and the final comparison are free of
    // interference.
    swapper.join();
    // All 30 loads must succeed as well: the swapping may neither get its code run nor keep the
    // genuine module from loading.
    EXPECT_EQ(d.completes, 30) << (d.errors.empty() ? "" : d.errors.back());
    // Without a single successful swap the test would have proved nothing.
    EXPECT_GT(swaps.load(), 0);
    EXPECT_EQ(std::getenv("VANDREL_FIXTURE_SWAPPED"), nullptr) << "the replaced bytes ran";
    // Once nobody interferes, the cache holds the verified bytes for the next start.
    d.run(server.base());
    EXPECT_TRUE(readAll(dir + "/19.so") == d.module);
    EXPECT_EQ(std::getenv("VANDREL_FIXTURE_SWAPPED"), nullptr);
}

TEST(RemoteModules, CacheDirectoryOfOthersIsNeverChanged) {
    ASSERT_TRUE(pki().ok);
    // Name of the private folder that is expected inside a directory others can write to; it
    // contains the user id, so users do not collide.
    const std::string own = "vandrel-" + std::to_string(getuid());
    struct Case {
        const char* name;
        mode_t mode;
        bool blockOwn;      // a plain file stands where the private folder would go
        bool direct;        // the module is cached in the directory itself
        const char* error;  // when it is refused
    } cases[] = {
        {"shared, sticky", 01777, false, false, nullptr},
        {"group writable", 0770, false, false, nullptr},
        {"own, readable by all", 0755, false, true, nullptr},
        {"own, private", 0700, false, true, nullptr},
        {"shared, private folder blocked", 01777, true, false, "set cache_dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server server(true);
        Remote r;
        r.configure(server.base(), pki().ca());
        const std::string dir = r.cache.str("shared");
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        // Set separately because mkdir reduces its mode by the umask: with 022, a mode of 0770
        // would become 0750.
        ASSERT_EQ(::chmod(dir.c_str(), c.mode), 0);
        // A plain file under the private folder's name means the folder cannot be made. The load
        // must then fail with a hint at the setting instead of using the shared directory.
        if (c.blockOwn) std::ofstream(dir + "/" + own) << "x";
        r.h.set("cache_dir", dir);
        server.serve(kPath + "19.so", {200, r.module});
        server.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
        resetFixtureMark();
        r.pick(19);
        launcher::LauncherMc& L = r.h.L();
        struct stat st {};
        ASSERT_EQ(stat(dir.c_str(), &st), 0);
        // The mask 07777 includes the sticky bit; with 0777 the loss of it in 01777 would go
        // unnoticed.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << "the configured directory was changed";
        if (c.error) {
            EXPECT_EQ(L.hostedGame(), nullptr);
            EXPECT_FALSE(fixtureRan());
            EXPECT_NE(L.lastLoadError().find(c.error), std::string::npos) << L.lastLoadError();
            continue;
        }
        ASSERT_NE(L.hostedGame(), nullptr) << L.lastLoadError();
        const std::string used = c.direct ? dir : dir + "/" + own;
        ASSERT_EQ(stat((used + "/19.so").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        if (!c.direct) {
            // lstat does not follow links. A symbolic link would report its own mode, 0777 on
            // Linux, and fail the next check.
            ASSERT_EQ(lstat(used.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            // Nothing may lie directly in the shared directory, where others could reach it.
            EXPECT_FALSE(fs::exists(dir + "/19.so"));
        }
    }
}

// Run as root, a cache_dir that leads into another user's directory must not make the launcher
// write there: every directory it makes is made inside one of its own user or of root.
TEST(RemoteModules, NothingIsMadeInAnotherUsersDirectory) {
    ASSERT_TRUE(pki().ok);
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a directory of another user";
    // Any id other than root's would do, and no such account has to exist. The expected message
    // below contains the number, so both must change together.
    constexpr uid_t kOther = 4242;
    struct Case {
        const char* name;
        const char* cacheDir;  // under the test's directory: "other" belongs to kOther, "mine" to us
        const char* usedDir;   // where the module is cached; null: refused
    } cases[] = {
        {"a link to another user's directory", "link-other", nullptr},
        {"another user's shared directory", "other", nullptr},
        {"missing folders below a link to another user's", "link-other/a/b", nullptr},
        {"a link to a directory of this user", "link-mine", "mine/vandrel-0"},
        {"missing folders below a directory of this user", "mine/a/b", "mine/a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server server(true);
        Remote r;
        r.configure(server.base(), pki().ca());
        const std::string other = r.cache.str("other"), mine = r.cache.str("mine");
        ASSERT_EQ(::mkdir(other.c_str(), 0700), 0);
        // Open to everyone, like a shared temporary directory, so permissions alone would not stop
        // a write; the refusal has to come from the owner.
        ASSERT_EQ(::chmod(other.c_str(), 01777), 0);
        ASSERT_EQ(::chown(other.c_str(), kOther, kOther), 0);
        ASSERT_EQ(::mkdir(mine.c_str(), 0755), 0);
        ASSERT_EQ(::symlink(other.c_str(), r.cache.str("link-other").c_str()), 0);
        // Reached through this link, the user's own directory is expected to get a private folder,
        // vandrel-0 for root, whereas the path without a link is used directly.
        ASSERT_EQ(::symlink(mine.c_str(), r.cache.str("link-mine").c_str()), 0);
        r.h.set("cache_dir", r.cache.str(c.cacheDir));
        server.serve(kPath + "19.so", {200, r.module});
        server.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
        resetFixtureMark();
        r.pick(19);
        launcher::LauncherMc& L = r.h.L();
        // Checked before the cases part, so it holds for refused and for successful loads: not
        // even an empty folder may be left behind.
        EXPECT_TRUE(fs::is_empty(other)) << "something was made in another user's directory";
        if (!c.usedDir) {
            EXPECT_EQ(L.hostedGame(), nullptr);
            EXPECT_FALSE(fixtureRan());
            EXPECT_NE(L.lastLoadError().find("belongs to another user (uid 4242)"), std::string::npos)
                << L.lastLoadError();
            continue;
        }
        ASSERT_NE(L.hostedGame(), nullptr) << L.lastLoadError();
        EXPECT_TRUE(fs::exists(r.cache.str(std::string(c.usedDir) + "/19.so")));
    }
}

TEST(RemoteModules, HeadlessPlayerReadsItsSettingsFile) {
    ASSERT_TRUE(pki().ok);
    Server server(true);
    Remote r;
    server.serve(kPath + "19.so", {200, r.module});
    server.serve(kPath + "19.so.minisig", {200, r.signature(r.module, 19)});
    TempDir data;
    const std::string settings = data.str("settings.conf");
    // The same four settings as Remote::configure, but read by the player from a file, so their
    // parsing is covered too.
    std::ofstream(settings) << "module_server = " << server.base() << "\nca_bundle = " << pki().ca()
                            << "\ncache_dir = " << r.cache.str("modules")
                            << "\nmodule_public_key = " << keyLine(r.key) << "\n";
    app::PlayerOptions o;
    o.launcher = true;
    o.settingsFile = settings;
    o.dataDir = data.str("data");
    app::Player p(o);
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    // Two clicks on nextBtn lead to the page of game 19. The 200 frames then have to cover the
    // download as well as the start of the game.
    std::istringstream script(
        "frames 112\n"
        "wait 1\n"
        "click nextBtn\n"
        "click nextBtn\n"
        "click TotalLevel.L19\n"
        "frames 200\n"
        "expect flag pausevar false\n");
    std::ostringstream out;
    EXPECT_EQ(p.run(script, out, false), 0) << out.str();
    ASSERT_NE(p.module(), nullptr);
    EXPECT_EQ(p.module()->catalogueNumber(), 19);
    // One load asks for the module exactly once.
    EXPECT_EQ(server.hits(kPath + "19.so"), 1);

    // A settings file that cannot be used is a clear error, not the defaults (another data
    // directory: the first player still holds its own).
    std::ofstream(settings) << "module_sever = x\n";
    o.dataDir = data.str("data2");
    app::Player bad(o);
    EXPECT_FALSE(bad.start(err));
    // An unknown name, here a misspelt module_server, must be quoted in the error so that the user
    // can find it in the file.
    EXPECT_NE(err.find("module_sever"), std::string::npos) << err;
    // A settings file that was named but does not exist is refused as well, and the message says
    // which one.
    o.settingsFile = data.str("missing.conf");
    o.dataDir = data.str("data3");
    app::Player missing(o);
    EXPECT_FALSE(missing.start(err));
    EXPECT_NE(err.find("missing.conf"), std::string::npos) << err;
}
