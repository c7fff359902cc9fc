/*
 * Keeps player accounts, names, issued seeds and the ranking in Redis, with a bounded pool of
 * connections shared between threads. The store methods build keys and arguments and go through
 * Script for Lua bodies or Command for plain commands. Both end in CommandOnce, which leases a
 * connection, sends, and checks the reply. The scripts report refusals as 0 or negative integers,
 * which become return values, while transport trouble and replies of the wrong type become
 * StorageError. poolMutex guards the idle list, the open count, the generation and the script
 * digests. It must not be held while a command is sent, since leasing a connection locks it again.
 */
#include "server/RedisScoreStore.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <csignal>
#include <stdexcept>
#include <string>

namespace VantelServer {

namespace {

// KEYS: player, idle set. ARGV: token hash, id, registration time.
// Returns 1, or 0 when the id is taken.
const char* const kCreate = R"lua(
if redis.call('HSETNX', KEYS[1], 'token', ARGV[1]) == 0 then return 0 end
redis.call('HSET', KEYS[1], 'created', ARGV[3])
redis.call('ZADD', KEYS[2], tonumber(ARGV[3]), ARGV[2])
return 1
)lua";

// Prepended to the scripts that set a verified total: puts the player's
// total into the ranking under a new submission number (unless the very same
// total is ranked already, which keeps its place) and returns its rank.
const char* const kRankTotal = R"lua(
local function rank_total(player, counter, ranking, total, id)
    local old = redis.call('HMGET', player, 'credits', 'vmember')
    if old[1] == total and old[2] then
        return redis.call('ZRANK', ranking, old[2]) + 1
    end
    if old[2] then redis.call('ZREM', ranking, old[2]) end
    local member = string.format('%020d', redis.call('INCR', counter)) .. ':' .. id
    redis.call('ZADD', ranking, -tonumber(total), member)
    redis.call('HSET', player, 'credits', total, 'vmember', member)
    return redis.call('ZRANK', ranking, member) + 1
end
)lua";

// KEYS: player, submission counter, ranking, idle set. ARGV: score
// (canonical decimal), id. Returns the rank afterwards, or -1 for an
// unknown player.
const std::string kSetScore = std::string(kRankTotal) + R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return -1 end
redis.call('ZREM', KEYS[4], ARGV[2])
return rank_total(KEYS[1], KEYS[2], KEYS[3], ARGV[1], ARGV[2])
)lua";

// KEYS: player, seeds (hash serial -> 0 unused / 1 used), unused seeds in
// issue order (list). ARGV: how many unused stay usable, then serial and
// seed pairs. Returns 1, or 0 for an unknown player.
const char* const kAddSeeds = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
for i = 2, #ARGV, 2 do
    if redis.call('HSETNX', KEYS[2], ARGV[i], '0') == 1 then redis.call('RPUSH', KEYS[3], ARGV[i]) end
end
while redis.call('LLEN', KEYS[3]) > tonumber(ARGV[1]) do
    local retired = redis.call('LPOP', KEYS[3])
    if redis.call('HGET', KEYS[2], retired) == '0' then redis.call('HDEL', KEYS[2], retired) end
end
return 1
)lua";

// KEYS: player, seeds, unused seeds, submission counter, ranking, idle set.
// ARGV: serial, games before, credits (canonical decimal), id. Returns the
// rank afterwards, or -1 unknown player, -2 seed not issued, -3 seed used,
// -4 games count not as expected.
const std::string kCommitGame = std::string(kRankTotal) + R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return -1 end
local state = redis.call('HGET', KEYS[2], ARGV[1])
if not state then return -2 end
if state ~= '0' then return -3 end
local games = tonumber(redis.call('HGET', KEYS[1], 'games') or '0')
if games ~= tonumber(ARGV[2]) then return -4 end
redis.call('HSET', KEYS[2], ARGV[1], '1')
redis.call('LREM', KEYS[3], 1, ARGV[1])
redis.call('HSET', KEYS[1], 'games', games + 1)
redis.call('ZREM', KEYS[6], ARGV[4])
return rank_total(KEYS[1], KEYS[4], KEYS[5], ARGV[3], ARGV[4])
)lua";

// KEYS: player, names, idle set. ARGV: id, name. Returns 1, or 0 for an
// unknown player.
const char* const kSetName = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
redis.call('ZREM', KEYS[3], ARGV[1])
redis.call('HSET', KEYS[2], ARGV[1], ARGV[2])
return 1
)lua";

// KEYS: ranking, names, own player (the ranking again when none is asked).
// ARGV: count, own id ('' when none is asked).
// Returns {own known (0/1), own name, own score, own rank, name1, score1, ...}.
// Scores of the table come from the ranking itself (32-bit integers are
// exact as its floating-point scores).
const char* const kTop = R"lua(
local out = {0, '', '0', 0}
if ARGV[2] ~= '' and redis.call('EXISTS', KEYS[3]) == 1 then
    local own = redis.call('HMGET', KEYS[3], 'credits', 'vmember')
    out[1] = 1
    out[2] = redis.call('HGET', KEYS[2], ARGV[2]) or ''
    if own[1] and own[2] then
        out[3] = own[1]
        out[4] = redis.call('ZRANK', KEYS[1], own[2]) + 1
    end
end
local ranked = redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
if #ranked > 0 then
    local ids = {}
    for i = 1, #ranked, 2 do ids[#ids + 1] = string.sub(ranked[i], 22) end
    local names = redis.call('HMGET', KEYS[2], unpack(ids))
    for i = 1, #ids do
        out[#out + 1] = names[i] or ''
        out[#out + 1] = string.format('%d', -tonumber(ranked[2 * i]))
    end
end
return out
)lua";

// KEYS: idle set, names. ARGV: player key prefix, cutoff time, slice size,
// seeds key prefix. Removes up to a slice of idle players (no name, no
// total, no seeds) registered before the cutoff and returns {ids looked at,
// players removed}.
const char* const kPurge = R"lua(
local ids = redis.call('ZRANGEBYSCORE', KEYS[1], '-inf', '(' .. ARGV[2], 'LIMIT', 0, tonumber(ARGV[3]))
local removed = 0
for _, id in ipairs(ids) do
    local key = ARGV[1] .. id
    if redis.call('HEXISTS', key, 'credits') == 0 and redis.call('HEXISTS', KEYS[2], id) == 0 and
        redis.call('EXISTS', ARGV[4] .. id) == 0 then
        removed = removed + redis.call('DEL', key)
    end
    redis.call('ZREM', KEYS[1], id)
end
return {#ids, removed}
)lua";

// Accepts only text that is a number from end to end: from_chars skips no spaces and takes no plus
// sign, and the test on ptr refuses leftovers. "-5" passes, while "", "+5", "12x" and "2147483648"
// throw, so a damaged value is reported instead of read as a wrong score.
int32_t ParseInt32(const std::string& text) {
    int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw StorageError("redis: stored score is not a 32-bit integer: '" + text + "'");
    }
    return value;
}

}  // namespace

// Socket paths are tried first, so a path that contains a colon is not split. Otherwise the last
// colon separates the port, which lets "[::1]:6379" give host "::1" and port 6379. "unix:" alone,
// ":6379" and "localhost:" all throw.
RedisAddress RedisAddress::Parse(const std::string& text) {
    RedisAddress result;
    if (text.rfind("unix:", 0) == 0 || (!text.empty() && text.front() == '/')) {
        result.unixSocket = text.rfind("unix:", 0) == 0 ? text.substr(5) : text;
        if (result.unixSocket.empty()) {
            throw std::invalid_argument("redis address '" + text + "' names no socket path");
        }
        return result;
    }
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        throw std::invalid_argument("redis address '" + text + "' is not host:port or a socket path");
    }
    result.host = text.substr(0, colon);
    // The connect call takes a bare IPv6 address, so the brackets come off here. The size test
    // leaves "[]" as it is rather than making an empty host.
    if (result.host.size() > 2 && result.host.front() == '[' && result.host.back() == ']') {
        result.host = result.host.substr(1, result.host.size() - 2);
    }
    const std::string port = text.substr(colon + 1);
    const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), result.port);
    // The ptr test catches "80x", and the range test catches "0" and "-1", which from_chars parses
    // without complaint.
    if (ec != std::errc() || ptr != port.data() + port.size() || result.port < 1 || result.port > 65535) {
        throw std::invalid_argument("redis address '" + text + "' has no port between 1 and 65535");
    }
    return result;
}

// Used in the error messages. Brackets removed by Parse are not put back: "[::1]:6379" prints as
// "::1:6379", which Parse splits at its last colon into the same host and port.
std::string RedisAddress::ToString() const {
    return unixSocket.empty() ? host + ":" + std::to_string(port) : "unix:" + unixSocket;
}

// Defined here because the header only forward-declares redisContext. redisFree also closes the
// socket, so dropping a Connection is all it takes to disconnect.
void RedisScoreStore::ContextDeleter::operator()(redisContext* context) const { redisFree(context); }

// A reply owned for the scope of one call.
struct RedisScoreStore::Reply {
    // Starts out null. CommandOnce throws before it would return a null reply, so callers may
    // dereference what they get, but they must check the type before they read str, integer or
    // element.
    std::unique_ptr<redisReply, void (*)(void*)> reply{nullptr, freeReplyObject};

    const redisReply& operator*() const { return *reply; }
    const redisReply* operator->() const { return reply.get(); }

    // For scripts that answer with a plain number. A nil or string reply throws here instead of
    // passing as 0, which several scripts use as a real answer.
    int64_t Integer() const {
        if (reply->type != REDIS_REPLY_INTEGER) {
            throw StorageError("redis: expected an integer reply");
        }
        return reply->integer;
    }
};

// Borrows a connection from the pool; gives it back unless it broke.
class RedisScoreStore::Lease {
public:
    // May block in Acquire until a connection or a slot is free. If Acquire throws, the destructor
    // does not run, so Acquire has to correct the open count itself.
    explicit Lease(RedisScoreStore& owner) : store(owner), context(owner.Acquire()) {}
    // Runs for broken connections too: Release must hear about every lease, or the slot would stay
    // counted in open and the pool would shrink for good.
    ~Lease() { store.Release(std::move(context)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    redisContext* Get() const { return context.get(); }
    bool Reused() const { return context.reused; }
    // Closes the connection at once and leaves an empty Context, which Release takes as a slot to
    // free rather than a connection to keep.
    void Break() { context.reset(); }

private:
    RedisScoreStore& store;
    Context context;
};

// Zero connections is raised to 1, because with a limit of 0 the wait in Acquire could never end.
// Throws StorageError when the first connection, its AUTH or the PING fails.
RedisScoreStore::RedisScoreStore(RedisAddress where, std::string keyPrefix, unsigned connections,
                                 std::chrono::milliseconds commandTimeout, std::string authPassword)
    : address(std::move(where)),
      prefix(std::move(keyPrefix)),
      maxConnections(connections == 0 ? 1 : connections),
      timeout(commandTimeout),
      password(std::move(authPassword)) {
    // A write to a connection that Redis closed raises SIGPIPE, which would
    // end the whole server; the failed write is reported as an error instead.
    struct sigaction current {};
    // Passing nullptr as the new action only reads the current one. The signal is ignored just
    // when the default action is in place, so a handler installed by the program stays.
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        std::signal(SIGPIPE, SIG_IGN);
    }
    // The pool is still empty, so this opens the first connection and a wrong address or password
    // shows at startup. Afterwards the connection waits in the pool for the first request.
    const Reply pong = Command({"PING"});
    if (pong->type != REDIS_REPLY_STATUS && pong->type != REDIS_REPLY_STRING) {
        throw StorageError("redis: unexpected answer to PING at " + address.ToString());
    }
}

// Closes the idle connections through their deleter. A Lease holds a reference to the store, so no
// call may still be running on another thread.
RedisScoreStore::~RedisScoreStore() = default;

// Opens one connection without touching the pool, so it can run without poolMutex. One timeout
// serves both for connecting and for the later reads and writes: 2500 ms becomes 2 s and 500000
// us.
RedisScoreStore::Context RedisScoreStore::Connect() const {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    Connection context(address.unixSocket.empty() ? redisConnectWithTimeout(address.host.c_str(), address.port, tv)
                                                  : redisConnectUnixWithTimeout(address.unixSocket.c_str(), tv));
    if (!context) {
        throw StorageError("redis: out of memory connecting to " + address.ToString());
    }
    // hiredis reports a failed connect through err on a context that is not null, so both tests
    // are needed. The context is already owned here and is freed by the throw.
    if (context->err) {
        throw StorageError("redis: cannot connect to " + address.ToString() + ": " + context->errstr);
    }
    if (redisSetTimeout(context.get(), tv) != REDIS_OK) {
        throw StorageError("redis: cannot set the timeout on " + address.ToString());
    }
    if (!password.empty()) {
        // The password goes as one length-prefixed argument and is never logged.
        const char* argv[] = {"AUTH", password.data()};
        const size_t lengths[] = {4, password.size()};
        std::unique_ptr<redisReply, void (*)(void*)> reply(
            static_cast<redisReply*>(redisCommandArgv(context.get(), 2, argv, lengths)), freeReplyObject);
        // A null reply means that the connection failed during AUTH. It has to be tested first, as
        // there is no type to read then.
        if (!reply || reply->type == REDIS_REPLY_ERROR) {
            throw StorageError("redis: " + address.ToString() + " refused the password (AUTH)");
        }
    }
    // Generation 0 is only a placeholder; Acquire stamps the real one.
    return Context{std::move(context), 0, false};
}

// Takes an idle connection if there is one, else opens a new one while open is below
// maxConnections, else waits without a time limit. open counts the idle and leased connections and
// those still being set up.
RedisScoreStore::Context RedisScoreStore::Acquire() {
    std::unique_lock lock(poolMutex);
    poolFree.wait(lock, [&] { return !idle.empty() || open < maxConnections; });
    if (!idle.empty()) {
        Context context = std::move(idle.back());
        idle.pop_back();
        // Tells CommandOnce that this connection has sat in the pool and may have died there,
        // which makes a failure on it worth a second try.
        context.reused = true;
        return context;
    }
    // The slot is claimed before the lock is dropped, so that callers connecting at the same time
    // cannot pass the limit together. Connecting happens unlocked because it can take the whole
    // timeout and would hold up every other caller.
    ++open;
    // Read before connecting: if DropPool runs meanwhile, the new connection carries the old
    // generation and Release discards it instead of pooling it.
    const unsigned current = generation;
    lock.unlock();
    try {
        Context context = Connect();
        context.generation = current;
        return context;
    } catch (...) {
        // The claimed slot goes back and one waiter wakes to try for itself. Without this, failed
        // connects would use up the limit and later callers would wait forever.
        lock.lock();
        --open;
        poolFree.notify_one();
        throw;
    }
}

// Pools the connection only if it is unbroken and from the current generation. Otherwise the slot
// is freed and the socket closes as the parameter is destroyed. Either way one waiter can go on,
// with this connection or with the freed slot.
void RedisScoreStore::Release(Context context) {
    std::lock_guard lock(poolMutex);
    if (context && context.generation == generation) {
        idle.push_back(std::move(context));
    } else {
        --open;
    }
    poolFree.notify_one();
}

// Only idle connections are taken off the count here; leased ones are taken off when they reach
// Release with an old generation. With 5 open and 3 idle, open drops to 2 now and to 0 once both
// leases end. Subtracting all 5 here would count those two twice. Several slots may come free,
// hence notify_all.
void RedisScoreStore::DropPool() {
    std::lock_guard lock(poolMutex);
    ++generation;
    open -= static_cast<unsigned>(idle.size());
    idle.clear();
    poolFree.notify_all();
}

RedisScoreStore::Reply RedisScoreStore::Command(const std::vector<std::string>& argv) {
    // A pooled connection that turns out dead (Redis restarted) takes the
    // whole pool with it, and the command is sent once more on a new
    // connection, so a restart of Redis costs no failed request.
    bool retry = false;
    try {
        return CommandOnce(argv, retry);
    } catch (const StorageError&) {
        // Only a transport failure on a reused connection sets retry. An error reply from Redis,
        // or a failure on a connection just opened, goes straight to the caller. The second
        // attempt is the last, since nothing catches its exception.
        if (!retry) {
            throw;
        }
    }
    return CommandOnce(argv, retry);
}

// The pointers refer into argv, which must stay unchanged until the call returns. retry is written
// only when no reply arrived, so the caller has to start it at false.
RedisScoreStore::Reply RedisScoreStore::CommandOnce(const std::vector<std::string>& argv, bool& retry) {
    std::vector<const char*> pointers;
    std::vector<size_t> lengths;
    pointers.reserve(argv.size());
    lengths.reserve(argv.size());
    for (const auto& arg : argv) {
        pointers.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    Lease lease(*this);
    // Arguments travel as separate length-prefixed strings: nothing a player
    // sends can change which command runs.
    Reply reply;
    reply.reply.reset(static_cast<redisReply*>(
        redisCommandArgv(lease.Get(), static_cast<int>(argv.size()), pointers.data(), lengths.data())));
    if (!reply.reply) {
        // errstr lives inside the context that Break frees, so the text is copied first.
        const std::string message = lease.Get()->errstr;
        retry = lease.Reused();
        lease.Break();
        DropPool();
        throw StorageError("redis: " + address.ToString() + ": " + message);
    }
    // Redis answered, so the connection is still in step with the server. It returns to the pool
    // although the command failed.
    if (reply->type == REDIS_REPLY_ERROR) {
        throw StorageError("redis: " + std::string(reply->str, reply->len));
    }
    return reply;
}

// Sends the short digest instead of the whole body. Digests are cached by the address of body, not
// by its text, so callers must pass a pointer that stays valid and the same, as the constants
// above do; a temporary string's c_str() would not do.
RedisScoreStore::Reply RedisScoreStore::Script(const char* body, const std::vector<std::string>& keys,
                                               const std::vector<std::string>& args) {
    std::string sha;
    {
        std::lock_guard lock(poolMutex);
        // The first lookup inserts an empty string, which stands for "not loaded yet". The lock
        // ends with this block because Command below needs the same mutex. Two threads may both
        // load the script, which is harmless as they get the same digest.
        sha = scriptShas[body];
    }
    if (sha.empty()) {
        const Reply loaded = Command({"SCRIPT", "LOAD", body});
        if (loaded->type != REDIS_REPLY_STRING) {
            throw StorageError("redis: SCRIPT LOAD gave no digest");
        }
        sha.assign(loaded->str, loaded->len);
        std::lock_guard lock(poolMutex);
        scriptShas[body] = sha;
    }
    // EVALSHA wants the number of keys after the digest, to tell where KEYS end and ARGV begin.
    std::vector<std::string> argv{"EVALSHA", sha, std::to_string(keys.size())};
    argv.insert(argv.end(), keys.begin(), keys.end());
    argv.insert(argv.end(), args.begin(), args.end());
    try {
        return Command(argv);
    } catch (const StorageError& error) {
        // A restarted or flushed Redis has forgotten its scripts: send the
        // whole script once, which also loads it again.
        if (std::string(error.what()).find("NOSCRIPT") == std::string::npos) {
            throw;
        }
        // EVAL takes the same arguments with the body in place of the digest, so only two entries
        // change. The cached digest stays right, as it depends on the body alone.
        argv[0] = "EVAL";
        argv[1] = body;
        return Command(argv);
    }
}

// The script's HSETNX on the token field decides between callers who pick the same id: the first
// gets true, and the others get false without changing the stored token. The time in seconds is
// also the score in the idle set that the purge compares with its cutoff.
bool RedisScoreStore::CreatePlayer(const std::string& id, const std::string& tokenHash) {
    return Script(kCreate, {PlayerKey(id), prefix + "idle"}, {tokenHash, id, std::to_string(std::time(nullptr))})
               .Integer() == 1;
}

// Works in slices because Redis serves no other client while a script runs. The script takes each
// id it looks at out of the idle set, whether or not it deletes the player, so every round moves
// on. With 2500 old ids the rounds look at 1000, 1000 and 500, and the short slice ends the loop.
// Players who hold seeds are still listed, as AddSeeds does not unlist them; the script finds
// their seeds key and spares them.
long RedisScoreStore::PurgeIdlePlayers(std::time_t createdBefore) {
    constexpr long long kSlice = 1000;
    long long looked = 0;
    long removed = 0;
    do {
        const Reply reply =
            Script(kPurge, {prefix + "idle", prefix + "names"},
                   {prefix + "player:", std::to_string(createdBefore), std::to_string(kSlice), prefix + "seeds:"});
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 ||
            reply->element[0]->type != REDIS_REPLY_INTEGER || reply->element[1]->type != REDIS_REPLY_INTEGER) {
            throw StorageError("redis: unexpected shape of the purge reply");
        }
        looked = reply->element[0]->integer;
        removed += static_cast<long>(reply->element[1]->integer);
    } while (looked == kSlice);
    return removed;
}

// Looks for the aof_enabled line in the text of INFO. No warning is also the result when the reply
// is not text, while a failed command throws as usual.
std::optional<std::string> RedisScoreStore::PersistenceWarning() {
    const Reply reply = Command({"INFO", "persistence"});
    if (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS) {
        return std::nullopt;
    }
    const std::string info(reply->str, reply->len);
    if (info.find("aof_enabled:1") != std::string::npos) {
        return std::nullopt;
    }
    return "redis at " + address.ToString() +
           " has no append-only file (appendonly no): a crash of Redis loses the scores acknowledged since its "
           "last snapshot. Set \"appendonly yes\" in its configuration.";
}

// An unknown player gives none, as HGET answers nil both for a missing key and for a missing
// field. The hash is raw bytes, so it is copied by length and may contain zeros.
std::optional<std::string> RedisScoreStore::TokenHash(const std::string& id) {
    const Reply reply = Command({"HGET", PlayerKey(id), "token"});
    if (reply->type == REDIS_REPLY_NIL) {
        return std::nullopt;
    }
    if (reply->type != REDIS_REPLY_STRING) {
        throw StorageError("redis: expected a string for a token hash");
    }
    return std::string(reply->str, reply->len);
}

// The name goes into one hash for all players, so Top can fetch a whole table of names with a
// single HMGET. A named player leaves the idle set and is no longer up for the purge. False means
// that the id is unknown.
bool RedisScoreStore::SetName(const std::string& id, const std::string& name) {
    return Script(kSetName, {PlayerKey(id), prefix + "names", prefix + "idle"}, {id, name}).Integer() == 1;
}

// The new total replaces the old one even when it is lower. The script compares totals as text, so
// the score has to be in the plain form std::to_string gives. Sending 500 again keeps the player's
// place, while another total takes a new submission number and ranks behind earlier equals. The
// number is padded to 20 digits because Redis orders equal scores by text, where "10" would come
// before "9".
std::optional<int32_t> RedisScoreStore::SetScore(const std::string& id, int32_t score) {
    const int64_t rank =
        Script(kSetScore.c_str(), {PlayerKey(id), prefix + "submission", prefix + "verified", prefix + "idle"},
               {std::to_string(score), id})
            .Integer();
    // Ranks start at 1, as the script adds 1 to ZRANK, so a negative number can only mean an
    // unknown player.
    if (rank < 0) {
        return std::nullopt;
    }
    return static_cast<int32_t>(rank);
}

// Without a player the ranking key fills the third place in KEYS, and the empty id makes the
// script skip that part. A count of 10 reads positions 0 to 9. The script cuts ids out of members
// from character 22, after 20 digits and a colon, so that offset must change together with the
// member format.
TopTable RedisScoreStore::Top(int32_t count, const std::optional<std::string>& playerId) {
    const std::string ranking = prefix + "verified";
    const Reply reply = Script(kTop, {ranking, prefix + "names", playerId ? PlayerKey(*playerId) : ranking},
                               {std::to_string(count), playerId.value_or("")});
    // Four values about the player come first, then a name and a score for each row, so the length
    // is even and at least 4.
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 4 || reply->elements % 2 != 0) {
        throw StorageError("redis: unexpected shape of the top table reply");
    }
    auto text = [&](size_t index) {
        const redisReply* element = reply->element[index];
        if (element->type != REDIS_REPLY_STRING) {
            throw StorageError("redis: expected a string in the top table reply");
        }
        return std::string(element->str, element->len);
    };
    auto integer = [&](size_t index) {
        const redisReply* element = reply->element[index];
        if (element->type != REDIS_REPLY_INTEGER) {
            throw StorageError("redis: expected an integer in the top table reply");
        }
        return element->integer;
    };

    TopTable table;
    if (integer(0) == 1) {
        // A known player without a total gets score 0 and rank 0, a rank no table row has. An
        // unknown player leaves table.player unset.
        table.player = ScoreEntry{static_cast<int32_t>(integer(3)), text(1), ParseInt32(text(2))};
    }
    // Rows arrive best first without ranks, so the position gives the rank: index 4 is rank 1 and
    // index 6 is rank 2.
    for (size_t index = 4; index + 1 < reply->elements; index += 2) {
        const auto rank = static_cast<int32_t>(table.top.size() + 1);
        table.top.push_back({rank, text(index), ParseInt32(text(index + 1))});
    }
    return table;
}

// The limit goes first and then two arguments per seed, matching the script's loop, which starts
// at 2 and steps by 2. A serial already in the hash keeps its state, so a used one does not become
// unused again. When the list outgrows the limit, the oldest go: with maxUnused 3, 2 unused and 2
// new, one is retired.
bool RedisScoreStore::AddSeeds(const std::string& id, const std::vector<IssuedSeed>& seeds, int32_t maxUnused) {
    std::vector<std::string> args{std::to_string(maxUnused)};
    for (const IssuedSeed& seed : seeds) {
        args.push_back(seed.serial);
        args.push_back(std::to_string(seed.seed));
    }
    return Script(kAddSeeds, {PlayerKey(id), SeedsKey(id), prefix + "unused:" + id}, args).Integer() == 1;
}

// NotIssued also covers retired serials and unknown players, since their field is absent. The
// state can change right after this read, so CommitGame tests it again inside its script.
SeedState RedisScoreStore::SeedOf(const std::string& id, const std::string& serial) {
    const Reply reply = Command({"HGET", SeedsKey(id), serial});
    if (reply->type == REDIS_REPLY_NIL) {
        return SeedState::NotIssued;
    }
    if (reply->type != REDIS_REPLY_STRING) {
        throw StorageError("redis: expected a string for a seed's state");
    }
    return std::string(reply->str, reply->len) == "0" ? SeedState::Unused : SeedState::Used;
}

// HMGET answers with three elements even for a missing key, so the token field tells whether the
// player exists. Credits and games are absent until they are first set and then count as 0.
std::optional<VerifiedAccount> RedisScoreStore::Account(const std::string& id) {
    const Reply reply = Command({"HMGET", PlayerKey(id), "token", "credits", "games"});
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 3) {
        throw StorageError("redis: unexpected shape of an account reply");
    }
    if (reply->element[0]->type != REDIS_REPLY_STRING) {
        return std::nullopt;
    }
    const auto number = [&](size_t index) {
        const redisReply* element = reply->element[index];
        return element->type == REDIS_REPLY_STRING ? ParseInt32(std::string(element->str, element->len)) : 0;
    };
    return VerifiedAccount{number(1), number(2)};
}

// The script makes all its checks before its first write, so a refused game changes nothing. With
// gamesBefore 7 the stored count must be 7 and becomes 8. If two servers commit the same serial,
// the second gets -3; if they commit different serials with the same gamesBefore, it gets -4.
// Negative answers cannot be mistaken for ranks, which start at 1.
GameCommitResult RedisScoreStore::CommitGame(const std::string& id, const std::string& serial, int32_t gamesBefore,
                                             int32_t credits) {
    const int64_t answer = Script(kCommitGame.c_str(),
                                  {PlayerKey(id), SeedsKey(id), prefix + "unused:" + id, prefix + "submission",
                                   prefix + "verified", prefix + "idle"},
                                  {serial, std::to_string(gamesBefore), std::to_string(credits), id})
                               .Integer();
    GameCommitResult result;
    switch (answer) {
        case -1: result.outcome = GameCommit::UnknownPlayer; break;
        case -2: result.outcome = GameCommit::SeedNotIssued; break;
        case -3: result.outcome = GameCommit::SeedUsed; break;
        case -4: result.outcome = GameCommit::OutOfSequence; break;
        default: result.outcome = GameCommit::Accepted; result.rank = static_cast<int32_t>(answer);
    }
    return result;
}

}  // namespace VantelServer
