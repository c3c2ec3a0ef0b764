#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// An HTTP/1.1 server on 127.0.0.1 at an ephemeral port, answering one connection at a time
// from its own thread with the reply set for the request's path (404 for others).
class LocalHttpServer {
 public:
  struct Reply {
    Reply() = default;
    Reply(int status, std::string body, std::vector<std::string> headers = {})
        : status(status), body(std::move(body)), headers(std::move(headers)) {}

    int status = 200;
    std::string body;
    std::vector<std::string> headers;       // extra header lines, "Location: /next"
    bool sendLength = true;                 // without it the body ends when the connection closes
    size_t closeAfter = std::string::npos;  // close after this many body bytes, length as promised
  };

  LocalHttpServer();
  // Stops serving and joins the thread.
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Whether the port is open (a test without it can only fail).
  bool Listening() const { return listenFd_ >= 0; }
  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;

  // Sets the reply for a path; thread-safe.
  void SetReply(const std::string& path, Reply reply);
  // Shortcut: 200 with a JSON body.
  void SetJson(const std::string& path, const std::string& body);

  // Connections accepted so far.
  int Connections() const { return connections_; }
  // Paths asked for, in order.
  std::vector<std::string> Paths() const;

 private:
  void Serve();
  void Answer(int fd);

  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> paths_;
  std::thread thread_;
};

}  // namespace engine::testing
