#include "services/HitSender.h"

// A build without analytics has no HTTP client; hits go nowhere.
void HitSender::send(std::string) {}

bool HitSender::available() { return false; }
