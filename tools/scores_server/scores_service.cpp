/*
 * Turns a form POST into one validated store call and a JSON reply. A table pairs each path with
 * its field rules and a handler; Handle looks up the path, parses the form, refuses unknown,
 * missing or ill-formed fields, and only then runs the handler. Handlers lean on that order: they
 * read required fields with at() and convert numbers without checking again. The table is built
 * once and then only read, while the data lives in the store behind the service. Store calls
 * report a fault through an error text, which separates a 500 from a plain "not found".
 */
#include "scores_service.h"

#include <httplib.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace scores_server {
namespace {

using Fields = std::map<std::string, std::string>;
using nlohmann::json;

// Building the body through json escapes the quotation marks that many of the messages put around
// field names.
Reply Error(int status, const std::string& message) {
  return {status, json{{"error", message}}.dump()};
}

Reply Ok(const json& body) {
  return {200, body.dump()};
}

// Gives 0 to 15, or -1 for a character that is no hex digit; FormDecode also uses -1 for a digit
// cut off by the end of the text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one form-encoded text ("+" is a space); nothing on a broken "%" sequence.
std::optional<std::string> FormDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%') {
      const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are skipped here and the "%" by
      // the loop's own step.
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// Splits a form body into its fields; an error text on a broken or repeated field.
std::optional<std::string> ParseForm(const std::string& body, Fields& fields) {
  size_t start = 0;
  // The "<=" lets the loop see the empty rest after a trailing "&", which is skipped like any
  // empty pair. After the last pair start is size + 1, which ends the loop.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string_view pair(body.data() + start, end - start);
    if (!pair.empty()) {
      const size_t equals = pair.find('=');
      // Splitting comes before decoding, so an escaped "&" or "=" stays part of the text. Only the
      // first "=" separates: "a=b=c" gives the value "b=c", and a bare "a" gives an empty value.
      auto name = FormDecode(pair.substr(0, equals));
      auto value = FormDecode(equals == std::string_view::npos ? std::string_view()
                                                               : pair.substr(equals + 1));
      if (!name || !value) return "the form has a broken %-escape";
      // emplace leaves an existing entry alone and reports it, so a repeated field is refused
      // instead of one value silently winning. Names are compared decoded, so "%61=1&a=2" is a
      // repeat too.
      if (!fields.emplace(*name, *value).second) return "\"" + *name + "\" is given twice";
    }
    start = end + 1;
  }
  return std::nullopt;
}

// Length is counted in bytes, which equals characters here since only 0x20 to 0x7e pass. Spaces
// are allowed; the empty text is not.
bool IsId(const std::string& text) {
  if (text.empty() || text.size() > kMaxIdLength) return false;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

// Valid UTF-8 of at most kMaxNameLength characters and no control characters.
bool IsName(const std::string& text) {
  size_t characters = 0;
  // i moves by whole sequences while characters counts code points, so the limit does not depend
  // on how many bytes each one takes. An empty text passes with a count of 0.
  for (size_t i = 0; i < text.size(); ++characters) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead.
    size_t length = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xe  ? 3
                    : (c >> 3) == 0x1e ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2: C3 & 1F = 3, then 3
    // << 6 | 29 = E9 (all hex).
    uint32_t code = length == 1 ? c : c & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Smallest code point that needs each length, indexed by length. It refuses overlong forms
    // such as C0 AF, which would decode to 2F; the surrogate range and anything above 10FFFF are
    // refused as well.
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
      return false;
    // Covers both control ranges, 0 to 1F and 80 to 9F, and 7F between them.
    if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0)) return false;
    i += length;
  }
  return characters <= kMaxNameLength;
}

// A whole decimal number in [min, max], without sign, spaces or leading zeros beyond "0".
std::optional<long long> WholeNumber(const std::string& text, long long min, long long max) {
  // Ten digits are enough for kMaxScore and keep the sum below 10^10, so value cannot overflow
  // before the range check. "0" passes, "007" does not.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

// Each kind needs its case in Check; one without a case would have all its values refused by the
// last line there.
enum class Kind { Id, Name, Level, Score, Stars, Limit, TestFlag };

struct Rule {
  const char* name;
  Kind kind;
  bool required;
};

// Why the value does not fit its kind; nothing when it does.
std::optional<std::string> Check(const Rule& rule, const std::string& value) {
  const std::string field = std::string("\"") + rule.name + "\" ";
  switch (rule.kind) {
    case Kind::Id:
      if (IsId(value)) return std::nullopt;
      return field + "must be 1 to 64 printable ASCII characters";
    case Kind::Name:
      if (IsName(value)) return std::nullopt;
      return field + "must be UTF-8 text of at most 64 characters without control characters";
    case Kind::Level:
      if (WholeNumber(value, 1, kMaxLevel)) return std::nullopt;
      return field + "must be a whole number from 1 to 10000";
    case Kind::Score:
      if (WholeNumber(value, 0, kMaxScore)) return std::nullopt;
      return field + "must be a whole number from 0 to 2147483647";
    case Kind::Stars:
      if (WholeNumber(value, 0, kMaxStars)) return std::nullopt;
      return field + "must be a whole number from 0 to 3";
    case Kind::Limit:
      if (WholeNumber(value, 1, kMaxLimit)) return std::nullopt;
      return field + "must be a whole number from 1 to 100";
    case Kind::TestFlag:
      if (value == "0" || value == "1") return std::nullopt;
      return field + "must be 0 or 1";
  }
  return field + "is not known";
}

// What a path accepts and what it does. run may assume that each required field is present and
// that every given field has passed Check.
struct Route {
  std::vector<Rule> rules;
  std::function<Reply(ScoreStore&, const Fields&)> run;
};

// Keeps an absent field apart from an empty one: "name=" yields an empty text, no "name" at all
// yields nothing.
std::optional<std::string> Field(const Fields& fields, const char* name) {
  auto found = fields.find(name);
  if (found == fields.end()) return std::nullopt;
  return found->second;
}

// For required fields already checked as whole numbers; otherwise at() or stoi would throw. The
// kinds read this way end at 10000, so int is wide enough.
int Int(const Fields& fields, const char* name) {
  return std::stoi(fields.at(name));
}

json LevelScores(const std::vector<LevelScore>& scores) {
  // Starting from an explicit array makes an empty list come out as [] and not null.
  json result = json::array();
  for (const auto& s : scores) result.push_back({{"l", s.level}, {"s", s.score}, {"x", s.stars}});
  return json{{"result", result}};
}

// The database's own text goes to stderr only; the client gets a fixed message.
Reply StoreFault(const std::string& error) {
  std::fprintf(stderr, "scores-server: database error: %s\n", error.c_str());
  return Error(500, "the database failed; nothing was changed");
}

// The game must be registered, and for most paths the player too.
std::optional<Reply> Known(ScoreStore& store, const Fields& fields, bool needsPlayer) {
  // A false from the store means either "not there" or "failed", and only a non-empty error tells
  // them apart: the first is a 404, the second a 500. Pass needsPlayer only on routes that require
  // "playerID", since at() throws without it. Nothing returned means the handler may go on.
  std::string error;
  if (!store.HasGame(fields.at("gameID"), error)) {
    return error.empty() ? Error(404, "unknown gameID") : StoreFault(error);
  }
  if (needsPlayer && !store.HasPlayer(fields.at("gameID"), fields.at("playerID"), error)) {
    return error.empty() ? Error(404, "unknown playerID") : StoreFault(error);
  }
  return std::nullopt;
}

const std::map<std::string, Route>& Routes() {
  // Initialised once, on the first call, even when several threads arrive together. The order of a
  // route's rules decides which missing or bad field is reported first.
  static const Rule game{"gameID", Kind::Id, true}, player{"playerID", Kind::Id, true};
  static const std::map<std::string, Route> routes = {
      {"/game/add_game",
       {{game, {"name", Kind::Name, true}},
        [](ScoreStore& store, const Fields& f) {
          std::string error;
          // No Known check here, as this is the path that registers a game.
          if (!store.AddGame(f.at("gameID"), f.at("name"), error)) return StoreFault(error);
          return Ok({{"result", "ok"}});
        }}},
      {"/game/add_player",
       {{game, player, {"facebookID", Kind::Id, false}, {"name", Kind::Name, false}},
        [](ScoreStore& store, const Fields& f) {
          // The player need not exist yet, so only the game is checked.
          if (auto refused = Known(store, f, false)) return *refused;
          std::string error;
          if (!store.AddPlayer(f.at("gameID"), f.at("playerID"), Field(f, "facebookID"),
                               Field(f, "name"), error)) {
            return StoreFault(error);
          }
          return Ok(json(f.at("playerID")));
        }}},
      {"/game/add_score",
       {{{"level", Kind::Level, true},
         {"score", Kind::Score, true},
         {"stars", Kind::Stars, true},
         game,
         player},
        [](ScoreStore& store, const Fields& f) {
          if (auto refused = Known(store, f, true)) return *refused;
          std::string error;
          const LevelScore score{Int(f, "level"), std::stoll(f.at("score")), Int(f, "stars")};
          auto kept = store.AddScore(f.at("gameID"), f.at("playerID"), score, error);
          if (!kept) return StoreFault(error);
          // Reports what the store kept, which can differ from what was sent.
          return Ok({{"result", {{"l", kept->level}, {"s", kept->score}, {"x", kept->stars}}}});
        }}},
      {"/game/get_scores",
       {{game, player},
        [](ScoreStore& store, const Fields& f) {
          if (auto refused = Known(store, f, true)) return *refused;
          std::string error;
          auto scores = store.Scores(f.at("gameID"), f.at("playerID"), error);
          return scores ? Ok(LevelScores(*scores)) : StoreFault(error);
        }}},
      {"/game/get_scores_for_FB_user",
       {{game, {"facebookID", Kind::Id, true}},
        [](ScoreStore& store, const Fields& f) {
          if (auto refused = Known(store, f, false)) return *refused;
          std::string error;
          auto scores = store.ScoresOfFacebookUser(f.at("gameID"), f.at("facebookID"), error);
          return scores ? Ok(LevelScores(*scores)) : StoreFault(error);
        }}},
      {"/game/get_best_scores",
       {{game, {"level", Kind::Level, true}, {"limit", Kind::Limit, true}},
        [](ScoreStore& store, const Fields& f) {
          if (auto refused = Known(store, f, false)) return *refused;
          std::string error;
          auto best = store.BestScores(f.at("gameID"), Int(f, "level"), Int(f, "limit"), error);
          if (!best) return StoreFault(error);
          json result = json::array();
          for (const auto& b : *best) {
            result.push_back(
                {{"p", b.playerID}, {"f", b.facebookID}, {"n", b.name}, {"s", b.score}});
          }
          return Ok({{"result", result}});
        }}},
      {"/game/delete_player",
       {{game, player},
        [](ScoreStore& store, const Fields& f) {
          // The player is not looked up first, because DeletePlayer itself reports an absent one
          // by returning false with an empty error.
          if (auto refused = Known(store, f, false)) return *refused;
          std::string error;
          if (store.DeletePlayer(f.at("gameID"), f.at("playerID"), error)) {
            return Ok({{"result", "ok"}});
          }
          return error.empty() ? Error(404, "unknown playerID") : StoreFault(error);
        }}},
  };
  return routes;
}

}  // namespace

Reply ScoresService::Handle(const std::string& path, const std::string& contentType,
                            const std::string& body) {
  const auto route = Routes().find(path);
  if (route == Routes().end()) return Error(404, "no such path: " + path);
  if (body.size() > kMaxBodyBytes) return Error(413, "the form is larger than 16 KB");
  // A prefix test, so a suffix such as "; charset=UTF-8" is accepted. An empty body needs no type;
  // it then fails on the route's first required field.
  if (!body.empty() && contentType.rfind("application/x-www-form-urlencoded", 0) != 0) {
    return Error(415, "the body must be a form (application/x-www-form-urlencoded)");
  }
  Fields fields;
  if (auto error = ParseForm(body, fields)) return Error(400, *error);
  for (const auto& [name, value] : fields) {
    // "test" is allowed on every path, so it is in no route's rules; its value is checked with the
    // rule appended below.
    if (name == "test") continue;
    bool known = false;
    for (const Rule& rule : route->second.rules) known = known || name == rule.name;
    if (!known) return Error(400, "\"" + name + "\" is not a field of " + path);
  }
  // A copy, because the route table is shared by all requests and must not grow.
  std::vector<Rule> rules = route->second.rules;
  rules.push_back({"test", Kind::TestFlag, false});
  for (const Rule& rule : rules) {
    auto value = fields.find(rule.name);
    if (value == fields.end()) {
      if (rule.required) return Error(400, std::string("\"") + rule.name + "\" is missing");
      continue;
    }
    if (auto problem = Check(rule, value->second)) return Error(400, *problem);
  }
  return route->second.run(store_, fields);
}

void ScoresService::Mount(httplib::Server& server) {
  // The handler keeps a pointer to this service, so the service must outlive the server's use of
  // it.
  auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    const Reply reply =
        Handle(request.path, request.get_header_value("Content-Type"), request.body);
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  };
  server.Post(R"(/.*)", answer);
  auto notAllowed = [](const httplib::Request& request, httplib::Response& response) {
    const bool known = Routes().count(request.path) > 0;
    const Reply reply = known ? Error(405, "use POST with a form") : Error(404, "no such path");
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  };
  server.Get(R"(/.*)", notAllowed);
  server.Put(R"(/.*)", notAllowed);
  server.Delete(R"(/.*)", notAllowed);
  // One byte above Handle's own limit, 16385 against 16384, so this setting does not itself cut
  // off a body that Handle would just refuse with its JSON 413.
  server.set_payload_max_length(kMaxBodyBytes + 1);
}

}  // namespace scores_server
