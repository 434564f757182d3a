// The on-screen messages: the texts, the queue of up to ten and its overlay.
#pragma once

#include <cstdint>

struct App;
struct MessageQueue;

// Text of message n (1..37); empty for numbers that are not used.
const char* messagetext(int32_t n);

// Queues message n (tips 1..7 only while tips are on); plays "aparemesaj".
void showmessage(App& app, int32_t n);
// Ages every queued message by elapsed and drops those older than 5000 ms.
void agemessages(MessageQueue& queue, int32_t elapsed);
void clearmessages(MessageQueue& queue);
// The overlay of the queued messages on the back surface.
void drawmessages(App& app);
