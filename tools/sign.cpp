// vandrel-sign: makes a key pair and signs module files for the module server.
//
//   vandrel-sign keygen PUBLIC_KEY_FILE SECRET_KEY_FILE [--no-password]
//   vandrel-sign sign SECRET_KEY_FILE MODULE_FILE CATALOGUE_NUMBER
//   vandrel-sign verify PUBLIC_KEY_FILE MODULE_FILE CATALOGUE_NUMBER
//
// The signature goes to MODULE_FILE.minisig; its trusted comment names the catalogue number, the
// file name <n>.so and the time of signing, which orders the builds of one game: the launcher
// refuses a build signed before the newest one it has accepted. The secret key is encrypted with a password
// read from the terminal (or the first line of standard input when that is not a terminal).
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/signature.hpp"

namespace sig = platform::signature;

namespace {

// Exit status 2 marks a command line that could not be used, while keygen, signFile and verifyFile
// return 1 when the work itself fails, so a script can tell the two apart.
int usage() {
    std::cerr << "usage:\n"
                 "  vandrel-sign keygen PUBLIC_KEY_FILE SECRET_KEY_FILE [--no-password]\n"
                 "  vandrel-sign sign SECRET_KEY_FILE MODULE_FILE CATALOGUE_NUMBER\n"
                 "  vandrel-sign verify PUBLIC_KEY_FILE MODULE_FILE CATALOGUE_NUMBER\n";
    return 2;
}

// Copies the whole file byte for byte. Only a failed open returns false; an empty file gives true
// with out empty.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

// Creates path exclusively with the given mode.
bool writeNew(const std::string& path, const std::string& data, mode_t mode) {
    // O_EXCL makes the open fail if path already exists, so running keygen again cannot overwrite
    // an existing key. The umask can still clear bits from mode.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0) {
        std::cerr << "vandrel-sign: cannot create " << path << ": " << std::strerror(errno) << '\n';
        return false;
    }
    bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    // close stands first in the expression so that it runs even after a failed write; the other
    // way round, && would skip it and leak the descriptor. An error reported by close also counts
    // as a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) std::cerr << "vandrel-sign: cannot write " << path << '\n';
    return ok;
}

// Returns one line without its newline, or an empty string at end of input. The prompt goes to
// standard error, which keeps it out of redirected standard output.
std::string readPassword(const char* prompt) {
    std::string pw;
    if (isatty(STDIN_FILENO)) {
        std::cerr << prompt << std::flush;
        termios old{};
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::getline(std::cin, pw);
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        // With echo off the user's Enter does not show, so the line break is printed here.
        std::cerr << '\n';
    } else {
        std::getline(std::cin, pw);
    }
    return pw;
}

// Accepts 1 to 34 in one spelling each: "34" gives 3, then 3 * 10 + 4 = 34, while "07", "+7" and
// "35" are refused. The two-character limit also keeps n from overflowing. On false, n may hold a
// partial value, as "3x" leaves 3.
bool catalogueNumber(const std::string& s, int& n) {
    if (s.empty() || s.size() > 2 || s[0] == '0') return false;
    n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 34;
}

int keygen(const std::string& pubPath, const std::string& secPath, bool noPassword) {
    std::string pw;
    if (!noPassword) {
        pw = readPassword("Password for the new secret key: ");
        if (pw.empty()) {
            std::cerr
                << "vandrel-sign: an empty password is refused (use --no-password for a throwaway key)\n";
            return 1;
        }
    }
    sig::SecretKey k = sig::generateKey();
    std::string secret = sig::formatSecretKey(k, pw);
    // An empty result signals failure and is caught before either file is created.
    if (secret.empty()) {
        std::cerr << "vandrel-sign: key encryption failed\n";
        return 1;
    }
    // The secret key goes first, readable and writable by its owner only. If its path is already
    // taken, keygen stops before a public key without a matching secret file can appear.
    if (!writeNew(secPath, secret, 0600)) return 1;
    if (!writeNew(pubPath, sig::formatPublicKey(k.publicKey()), 0644)) return 1;
    std::cout << "public key written to " << pubPath
              << "; put its second line into the setting module_public_key\n";
    return 0;
}

int signFile(const std::string& secPath, const std::string& file, int n) {
    std::string secretText, data;
    if (!readFile(secPath, secretText)) {
        std::cerr << "vandrel-sign: cannot read " << secPath << '\n';
        return 1;
    }
    if (!readFile(file, data)) {
        std::cerr << "vandrel-sign: cannot read " << file << '\n';
        return 1;
    }
    std::string err;
    // This attempt comes before any prompt, so a key that it can open signs without asking. Any
    // failure leads to the prompt and a second parse, whose err is the one reported.
    auto k = sig::parseSecretKey(secretText, "", err);
    if (!k) {
        std::string pw = readPassword("Password of the secret key: ");
        k = sig::parseSecretKey(secretText, pw, err);
    }
    if (!k) {
        std::cerr << "vandrel-sign: " << err << '\n';
        return 1;
    }
    // The clock is read after the password has been entered, so the stamp is the moment of
    // signing. verifyFile later takes both the number and the time back out of this comment.
    std::string out = sig::sign(*k, data, sig::moduleComment(n, static_cast<long long>(std::time(nullptr))));
    // Unlike the key files, an existing signature is replaced, so a rebuilt module can be signed
    // again under the same name.
    std::ofstream f(file + ".minisig", std::ios::binary | std::ios::trunc);
    if (!(f << out)) {
        std::cerr << "vandrel-sign: cannot write " << file << ".minisig\n";
        return 1;
    }
    std::cout << "signed " << file << " as module " << n << ": " << file << ".minisig\n";
    return 0;
}

int verifyFile(const std::string& pubPath, const std::string& file, int n) {
    std::string pubText, data, sigText, err;
    if (!readFile(pubPath, pubText) || !readFile(file, data) || !readFile(file + ".minisig", sigText)) {
        std::cerr << "vandrel-sign: cannot read the key, the file or its .minisig\n";
        return 1;
    }
    auto pk = sig::parsePublicKey(pubText, err);
    // The signature is parsed only once the key has parsed; otherwise this call could overwrite
    // the err that explains the bad key.
    auto s = pk ? sig::parseSignature(sigText, err) : std::nullopt;
    // The order of the tests matters: pk and s are dereferenced only after both are known to hold
    // a value.
    if (!pk || !s || !sig::verify(*pk, *s, data, err)) {
        std::cerr << "vandrel-sign: " << err << '\n';
        return 1;
    }
    // The comment is consulted only after the signature has verified. A valid signature made for
    // module 5 still fails here when the caller asks for 7.
    if (!sig::commentNamesModule(s->trustedComment, n)) {
        std::cerr << "vandrel-sign: signed for another module: " << s->trustedComment << '\n';
        return 1;
    }
    const auto stamp = sig::commentTimestamp(s->trustedComment);
    if (!stamp) {
        std::cerr << "vandrel-sign: the signature carries no timestamp; the launcher refuses it: "
                  << s->trustedComment << '\n';
        return 1;
    }
    // The launcher loads no build signed earlier than the newest one it has accepted.
    std::cout << "good signature for module " << n << ".so, signed at " << *stamp << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string cmd = argv[1];
    int n = 0;
    // argv[4] is read only when argc is 5, and any other word there falls through to the usage
    // text. That leaves argc == 5 enough to tell keygen that no password is wanted.
    if (cmd == "keygen" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "--no-password")))
        return keygen(argv[2], argv[3], argc == 5);
    if (cmd == "sign" && argc == 5) {
        // The number is checked before any file is opened or password asked for, and a bad one
        // counts as a usage error.
        if (!catalogueNumber(argv[4], n)) {
            std::cerr << "vandrel-sign: the catalogue number must be 1 to 34\n";
            return 2;
        }
        return signFile(argv[2], argv[3], n);
    }
    if (cmd == "verify" && argc == 5) {
        if (!catalogueNumber(argv[4], n)) {
            std::cerr << "vandrel-sign: the catalogue number must be 1 to 34\n";
            return 2;
        }
        return verifyFile(argv[2], argv[3], n);
    }
    return usage();
}
