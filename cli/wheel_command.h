#pragma once

// vemtaro-index wheel: makes a wheel and certifies it before printing it,
// or certifies the tickets of a file (--verify), or tabulates what they
// guarantee (--verify --table).

struct Arguments;
struct Streams;

int RunWheel(const Arguments& arguments, const Streams& streams);
