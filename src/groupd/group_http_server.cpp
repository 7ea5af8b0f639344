/*
 * Wraps an httplib server behind Impl, so the header needs no httplib include. The constructor
 * registers the two routes, and each one turns a request into a call on TGroupService and writes
 * the reply's status and body back as plain text. Bind must come before Listen, which serves on
 * the socket Bind opened.
 */
#include "groupd/group_http_server.h"

#include <httplib.h>

#include "groupd/group_service.h"
#include "net/web/standard_protocol.h"

namespace hw {

struct TGroupHttpServer::Impl {
  httplib::Server server;
};

namespace {

void Answer(httplib::Response& response, const TGroupReply& reply) {
  response.status = reply.Status;
  response.set_content(reply.Body, "text/plain; charset=utf-8");
}

}  // namespace

TGroupHttpServer::TGroupHttpServer(TGroupService& service) : impl_(std::make_unique<Impl>()) {
  httplib::Server& server = impl_->server;
  // This limit matches the one ReadRequest checks, so oversized bodies are refused before they
  // reach the service.
  server.set_payload_max_length(GroupForm::kMaxBodyBytes);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(5);
  server.Post(std::string(StandardProtocol::kCompanyListPath),
              [&service](const httplib::Request& request, httplib::Response& response) {
                Answer(response, service.CompanyList(request.get_param_value("cmd"), request.body));
              });
  server.Get(std::string(StandardProtocol::kPublicIpPath),
             [](const httplib::Request& request, httplib::Response& response) {
               Answer(response, TGroupService::PublicIp(request.get_param_value("act"), request.remote_addr));
             });
}

TGroupHttpServer::~TGroupHttpServer() = default;

int TGroupHttpServer::Bind(const std::string& host, int port) {
  if (port == 0) return impl_->server.bind_to_any_port(host);
  return impl_->server.bind_to_port(host, port) ? port : -1;
}

bool TGroupHttpServer::Listen() { return impl_->server.listen_after_bind(); }

void TGroupHttpServer::Stop() { impl_->server.stop(); }

}  // namespace hw
