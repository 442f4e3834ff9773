// English question and dare cards.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// These 28 questions are not matched line by line with the other languages: the 17th here asks for
// favourite followers, while the 17th German one asks about a lie. A position in one deck
// therefore says nothing about another, and an edit here needs no matching edit elsewhere. The
// views point to string literals, which last for the whole run, so a card's text may be kept after
// the draw.
constexpr std::string_view question[] = {
    "show your phone history",
    "tell me about things you would do if you were the opposite sex",
    "things you think about in the toilet",
    "tell and show kissing practices",
    "tell your most secret sorrow",
    "tell your most important secret",
    "tell your most secretive habit",
    "Choose one of the songs you sing in the shower and say",
    "The most illegal thing you ever did?",
    "Will you marry your lover now?",
    "What's your most embarrassing story?",
    "What's your biggest fear?",
    "at home alone. When you talk about the things you do",
    "Tell me about the person you want to see naked",
    "Who do you want to see naked next to you",
    "Who do you speak your biggest lie to?",
    " show your favorite woman followers ",
    " show your favorite man followers ",
    " show the person you want to talk most about on social media ",
    " give disgusting information about yourself ",
    " tell funny stories about yourself ",
    "Imitate the madness until you come",
    "the day you regret most?",
    "tell me about a day you cry",
    "say something about the day you are most desperate",
    "tell me about your dreams",
    "tell me if you have a fetish?",
    " inform about your underwear ",
};

// With 37 dares this list is one shorter than the German and Spanish ones, so a draw has to use
// the length of the deck it draws from. In custom-dare mode the list is not used, because
// movePlayerTo replaces the dare kind before drawing.
constexpr std::string_view dare[] = {
    "call your old love",
    "stand in the way of respect",
    "dance alone without music",
    "send 2 people i love you",
    "call your parents tell me you have left school / work",
    "order from the nearest restaurant, then call ",
    " give someone to tamper with your phone ",
    " take a photo taken at the social media account of your friends now ",
    " share a confession in the social media account of your friends ",
    " write a message, let friends choose who to throw ",
    " stand for 1min -up show ",
    " don't talk until the game is over ",
    " close your eyes until it's your turn ",
    " call your father drunk ",
    " show last instagram message ",
    " show last whatsapp message ",
    " show last facebook message ",
    "show last sms message",
    "do breakdance",
    "take 5 pushups",
    "take 5 checks",
    "take a sexy look at 1 person next to it",
    "show last photo in gallery",
    "run for 1 minute",
    "5 o'clock in the morning 1 week alarm ",
    " twerk ",
    " any i write that you lost your virginity in a social media account, ",
    "do yoga in a public place",
    " do a frog walk",
    "put your tongue in your nose and boomerang it and share it",
    "go to the highest place and wait there until it comes to you",
    "close your eyes and kiss an object your friends give you",
    "sniff the socks of your friend on your right",
    "block the last 3 people following you on social media",
    "kiss the ear of someone you want",
    "let your friends tickle you for 1 minute",
    "any call a number and convince him about a topic ",
};

}  // namespace

// Questions first, then dares, as CardBoard::show_drawn reads them by member name; the two lists
// have equal types, so the compiler would not notice an exchange.
extern const TruthDareDecks english_decks{question, dare};

}  // namespace dicedare
