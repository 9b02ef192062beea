#pragma once

// The server room's types, for headers that only name them.
namespace Brenmar::Server {

class RaidControl;

class Answer;
class AnswerStamp;
class ApiCatalogue;
class ApiEndpoint;
class ApiHandlers;
class ControlDoor;
class DelayGate;
class FaultPlan;
class FixtureStore;
class GameServer;
class PlayerState;
class RecentAnswers;
class RequestLog;
class ServerLog;
class ServerTime;
class Signature;
class SignedBody;
struct Account;
struct ApiCall;
struct ApiEntry;
struct Fixture;
struct Fault;
struct RequestRecord;
struct ServerOptions;

}
