#include "tests/support/TestHttpsServer.h"

#include <stdexcept>

TestHttpsServer::TestHttpsServer(Handler handler, std::chrono::milliseconds lifetime, std::size_t keepAlive)
    : server_(cert_.certificate(), cert_.key()) {
  if (!server_.is_valid()) throw std::runtime_error("test server: TLS setup failed");
  server_.set_tcp_nodelay(true);
  server_.set_keep_alive_max_count(keepAlive);
  server_.set_read_timeout(std::chrono::seconds(2));
  server_.set_write_timeout(std::chrono::seconds(2));
  server_.Get(".*", [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex_);
      targets_.push_back(req.target);
    }
    handler(req, res);
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server: no port");
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  watchdog_ = std::thread([this, lifetime] {
    std::unique_lock lock(mutex_);
    stopNow_.wait_for(lock, lifetime, [this] { return stopping_; });
    lock.unlock();
    // stop() does nothing until the listener runs, so wait for it (briefly) first.
    for (int i = 0; i < 200 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server_.stop();
  });
}

TestHttpsServer::~TestHttpsServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopNow_.notify_all();
  watchdog_.join();
  listener_.join();
}

std::string TestHttpsServer::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string TestHttpsServer::otherHostUrl() const { return "https://localhost:" + std::to_string(port_) + "/"; }

std::vector<std::string> TestHttpsServer::targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

void TestHttpsServer::stall(std::chrono::milliseconds max) {
  std::unique_lock lock(mutex_);
  stopNow_.wait_for(lock, max, [this] { return stopping_; });
}
