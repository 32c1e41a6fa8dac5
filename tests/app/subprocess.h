#pragma once
// Runs the built game as a child process, for the tests of the command line and of what
// survives a killed process.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zg::test {

struct ProcessResult {
    int exit_code = -1;  // -1 when killed by a signal
    std::string out;
    std::string err;
};

inline std::string read_all(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    return s;
}

// Changes to the child's environment: "NAME=VALUE" sets, "NAME" alone removes.
using EnvChanges = std::vector<std::string>;

inline void apply_env(const EnvChanges& changes) {
    for (const std::string& c : changes) {
        const size_t eq = c.find('=');
        if (eq == std::string::npos)
            unsetenv(c.c_str());
        else
            setenv(c.substr(0, eq).c_str(), c.c_str() + eq + 1, 1);
    }
}

// A running child with pipes to its standard input and output; standard error goes to a file.
class Child {
public:
    explicit Child(const std::vector<std::string>& args, const std::string& err_file = "/dev/null",
                   const EnvChanges& env = {}) {
        signal(SIGPIPE, SIG_IGN);  // a child that exits early must not take the test with it
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int e = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (e >= 0) dup2(e, 2);
            close(in[1]);
            close(out[0]);
            apply_env(env);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_child_ = in[1];
        from_child_ = out[0];
    }
    ~Child() {
        if (to_child_ >= 0) close(to_child_);
        if (from_child_ >= 0) close(from_child_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool running() const { return pid_ > 0; }
    void send(const std::string& text) {
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = write(to_child_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // One reply line (without the newline); empty at the end of the output.
    std::string read_line() {
        std::string line;
        char c;
        while (read(from_child_, &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }
    void close_input() {
        close(to_child_);
        to_child_ = -1;
    }
    std::string read_rest() { return read_all(from_child_); }
    // Waits for the end; the exit code, or -1 when a signal ended it.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill_hard() {
        kill(pid_, SIGKILL);
        wait();
    }

private:
    pid_t pid_ = -1;
    int to_child_ = -1, from_child_ = -1;
    bool reaped_ = false;
};

// Runs to the end with `input` on standard input.
inline ProcessResult run_process(const std::vector<std::string>& args, const std::string& input = {},
                                 const EnvChanges& env = {}) {
    char err_path[] = "/tmp/zg_child_err_XXXXXX";
    int fd = mkstemp(err_path);
    if (fd >= 0) close(fd);
    ProcessResult r;
    {
        Child child(args, err_path, env);
        child.send(input);
        child.close_input();
        r.out = child.read_rest();
        r.exit_code = child.wait();
    }
    int e = open(err_path, O_RDONLY);
    if (e >= 0) {
        r.err = read_all(e);
        close(e);
    }
    unlink(err_path);
    return r;
}

}  // namespace zg::test
