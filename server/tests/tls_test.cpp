// The server on TLS: a device checks its certificate against the system's store, so a
// server whose certificate nobody vouches for is not spoken to.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <glib.h>

#include "test_server.h"

namespace ondaro::server::testing {
namespace {

TEST(SyncTlsTest, ADeviceRefusesAServerWhoseCertificateTheSystemDoesNotTrust) {
  TestServer server;
  gchar* folder = g_dir_make_tmp("ondaro-tls-XXXXXX", nullptr);
  ASSERT_NE(folder, nullptr);
  const std::string dir = folder;
  g_free(folder);
  // The certificate is self-signed but names the very address the device connects to, so trust is
  // the ground left for refusing it.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                           "subjectAltName=IP:127.0.0.1 -keyout '" + dir + "/key.pem' -out '" + dir +
                           "/cert.pem' >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);

  // The shell prints its process id and exec then turns it into the server under the same id, so
  // the first line read is the server's pid. Port 0 lets the system pick a free port.
  const std::string start = "echo $$; exec " ONDARO_SERVER_BIN " --listen 127.0.0.1 --port 0 --db '" +
                            server.conninfo() + "' --tls-cert '" + dir + "/cert.pem' --tls-key '" + dir +
                            "/key.pem' 2>&1";
  FILE* output = popen(start.c_str(), "r");
  ASSERT_NE(output, nullptr);
  char line[512];
  ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);
  const int pid = std::atoi(line);
  std::string url;
  while (url.empty() && std::fgets(line, sizeof line, output)) {
    const std::string text = line;
    const auto at = text.find("listening on ");
    // Skips the 13 characters of the marker and drops the newline. With the marker at 0 and the
    // last character at 35, the length is 35 - 0 - 12 = 23.
    if (at != std::string::npos) url = text.substr(at + 13, text.find_last_not_of("\n") - at - 12);
  }
  ASSERT_EQ(url.rfind("wss://127.0.0.1:", 0), 0u) << url;

  Fleet fleet(url);
  device::Device& device = fleet.add();
  fleet.loop().call([&] { device.create(sampleSnapshot("kulfi")); });
  const auto closed = fleet.waitEvent(0, "closed");
  EXPECT_FALSE(closed.is_null());
  // The first letter is left off so that either case of it matches.
  EXPECT_NE(closed.value("reason", "").find("ertificate"), std::string::npos) << closed.dump();
  EXPECT_FALSE(fleet.loop().call([&] { return device.signedIn(); }));

  ::kill(pid, SIGTERM);
  // pclose waits for the process to end, so the signal has to come before it.
  pclose(output);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace ondaro::server::testing
