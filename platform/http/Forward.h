/*
 * Declares the HTTP types by name, for code that needs only pointers or references to them.
 */
#pragma once

namespace platform::http {
class HttpRequest;
class Transport;
class CurlTransport;
class FakeTransport;
struct FakeReply;
struct PostedRequest;
}
