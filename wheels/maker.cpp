#include "maker.h"

#include "bounds.h"
#include "constructions.h"

#include <algorithm>

namespace wheels {

namespace {

constexpr int kSteinerNumbers = 22;

struct Built {
    Wheel wheel;
    std::string method;
};

std::optional<Built> Construction(const MakeRequest& request);

// "3 if m", m >= 5: S(3,6,22) on the first 22 numbers takes every draw with
// 3 among them; any other has m - 2 or more among the rest, for a wheel of
// the rest that gives 3 if m - 2.
std::optional<Built> SteinerAndRestWheel(const MakeRequest& request)
{
    const int rest = request.v - kSteinerNumbers;
    const Wheel steiner = Shifted(SteinerS3622(), 0, request.v);
    if (rest < request.guarantee.m - 2)
        return Built{steiner, "S(3,6,22) from the extended Golay code"};
    if (rest < request.k)
        return std::nullopt;
    MakeRequest part = request;
    part.v = rest;
    part.guarantee = Guarantee{3, request.guarantee.m - 2};
    part.limits.enough = 0;
    std::optional<Wheel> restWheel;
    std::string how;
    if (auto built = Construction(part)) {
        restWheel = built->wheel;
        how = built->method;
    }
    if (Searchable(part.v, part.k, part.guarantee)) {
        const SearchResult search = Search(part.v, part.k, part.guarantee, part.seed, part.limits, restWheel ? &*restWheel : nullptr);
        if (search.best && (!restWheel || search.best->tickets.size() < restWheel->tickets.size()))
            restWheel = search.best;
        how = how.empty() ? "search" : how + ", improved by search";
    }
    if (!restWheel)
        return std::nullopt;
    return Built{Joined(steiner, Shifted(*restWheel, kSteinerNumbers, request.v)),
                 "S(3,6,22) from the extended Golay code on 22 numbers, and 3 if " + std::to_string(part.guarantee.m)
                     + " on the other " + std::to_string(rest) + " (" + how + ")"};
}

std::optional<Built> Construction(const MakeRequest& request)
{
    const Guarantee g = request.guarantee;
    if (request.k != 6)
        return std::nullopt;
    if (g.t == 2)
        if (auto wheel = PairsInParts(request.v, g.m))
            return Built{*wheel, "pairs within " + std::to_string(g.m - 1) + " parts (Fano plane and groups of three)"};
    if (g.t == 3 && g.m == 3 && request.v == kSteinerNumbers)
        return Built{SteinerS3622(), "S(3,6,22) from the extended Golay code"};
    if (g.t == 3 && g.m == 4)
        if (auto wheel = SteinerAndRest(request.v))
            return Built{*wheel, "S(3,6,22) from the extended Golay code, and the rest with each of 21 numbers"};
    if (g.t == 3 && g.m >= 5 && request.v >= kSteinerNumbers)
        return SteinerAndRestWheel(request);
    return std::nullopt;
}

// No smaller wheel can be found than a proved optimum or a lower bound.
std::size_t Enough(const MakeRequest& request)
{
    if (const auto best = BestKnownSize(request.v, request.k, request.guarantee); best && best->status == "proved optimal")
        return best->size;
    if (const auto least = LeastSize(request.v, request.k, request.guarantee))
        return static_cast<std::size_t>(least->size);
    return 0;
}

} // namespace

Made MakeWheel(const MakeRequest& request)
{
    Made made;
    std::optional<Wheel> wheel;
    if (auto built = Construction(request)) {
        wheel = std::move(built->wheel);
        made.method = std::move(built->method);
    }
    if (Searchable(request.v, request.k, request.guarantee)) {
        SearchLimits limits = request.limits;
        limits.enough = Enough(request);
        made.searched = true;
        made.search = Search(request.v, request.k, request.guarantee, request.seed, limits, wheel ? &*wheel : nullptr);
        if (made.search.best && (!wheel || made.search.best->tickets.size() < wheel->tickets.size()))
            wheel = made.search.best;
        made.method = made.method.empty() ? "search" : made.method + ", improved by search";
    }
    if (!wheel)
        return made;
    Normalize(*wheel);
    made.certificate = Certify(*wheel, request.guarantee, CheckOptions{request.threads, false});
    if (made.certificate.holds())
        made.wheel = std::move(wheel);
    else
        made.failedCheck = true;
    return made;
}

} // namespace wheels
