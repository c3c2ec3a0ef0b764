/*
 * Serves canned HTTP replies to tests over loopback. The constructor opens the socket and starts
 * one thread, which accepts a connection, answers one request and closes it. Tests set replies and
 * read the requested paths from their own thread, so both containers are guarded by the mutex. A
 * pipe wakes the thread out of its wait when the server is destroyed.
 */
#include "tests/support/http/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace engine::testing {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// send may take only part of the data, so it loops until all is sent. MSG_NOSIGNAL turns a closed
// peer into an error return instead of a SIGPIPE that would kill the test process.
void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client went away; nothing to tell it
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  if (::pipe(wakeFds_) != 0) return;
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listenFd_);
    // A negative descriptor is what Listening reports as closed; the thread is never started in
    // this case.
    listenFd_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  if (wakeFds_[1] >= 0) {
    char byte = 0;
    // One byte makes the read end of the pipe readable, which ends Serve.
    [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &byte, 1);
  }
  // The thread must have ended before the descriptors it polls are closed.
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  for (int fd : wakeFds_) {
    if (fd >= 0) ::close(fd);
  }
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::SetReply(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

void LocalHttpServer::SetJson(const std::string& path, const std::string& body) {
  Reply reply;
  reply.body = body;
  reply.headers.push_back("Content-Type: application/json");
  SetReply(path, std::move(reply));
}

std::vector<std::string> LocalHttpServer::Paths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_;
}

void LocalHttpServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The wake pipe is checked before the socket, so a pending connection can't delay shutdown.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int client = ::accept(listenFd_, nullptr, nullptr);
    if (client < 0) continue;
    ++connections_;
    Answer(client);
    ::close(client);
  }
}

void LocalHttpServer::Answer(int fd) {
  // Read the head only: the tests send GETs without a body.
  std::string head;
  char buffer[4096];
  // The head may arrive in pieces, so reading goes on until the blank line. The size limit and the
  // five-second poll keep a bad client from holding the only thread for good.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd pfd{fd, POLLIN, 0};
    if (::poll(&pfd, 1, 5000) <= 0) return;
    ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
  size_t firstSpace = head.find(' ');
  size_t secondSpace = head.find(' ', firstSpace + 1);
  if (firstSpace == std::string::npos || secondSpace == std::string::npos) return;
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving "/a". A query string stays part of the
  // path and of the lookup key.
  std::string path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);

  Reply reply;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.push_back(path);
    auto it = replies_.find(path);
    if (it != replies_.end()) {
      // The reply is copied so that the lock is not held while sending.
      reply = it->second;
    } else {
      reply.status = 404;
      reply.body = "not found";
    }
  }

  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  for (const std::string& header : reply.headers) out += header + "\r\n";
  // The length is that of the whole body even when closeAfter cuts it: ten bytes with closeAfter 4
  // promise 10 and send 4.
  if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += reply.body.substr(0, reply.closeAfter);
  SendAll(fd, out);
  ::shutdown(fd, SHUT_WR);
}

}  // namespace engine::testing
