// Escaping for the text interpreters, and the syntax check of LaTeX.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <corvana/text.h>
#include <corvana/typography.h>

namespace {

using namespace std::string_view_literals;

// Returns the text that makes the interpreter show the character itself; without a matching rule
// that is the character alone.
std::u16string escaped(char16_t character, vq::TextInterpreter interpreter) {
    const auto isAmong = [&](std::u16string_view set) { return set.find(character) != set.npos; };
    if (interpreter == vq::TextInterpreter::tex && isAmong(u"\\{}_^")) return {u'\\', character};
    if (interpreter == vq::TextInterpreter::latex) {
        if (isAmong(u"#$%&_{}")) return {u'\\', character};
        // In LaTeX these two commands put an accent on their argument, so an empty one follows to
        // keep them off the next character.
        if (isAmong(u"^~")) return {u'\\', character, u'{', u'}'};
        // A doubled backslash would be a line break. The braces end the command's name, so that a
        // letter after it does not join it.
        if (character == u'\\') return u"\\textbackslash{}";
    }
    return {character};
}

constexpr std::string_view mathEnvironments[] = {"align",  "displaymath", "eqnarray", "equation",
                                                 "gather", "math",        "multline"};
/// Their argument is text, also within math.
constexpr std::string_view textCommands[] = {"\\hbox",   "\\mbox",   "\\text",   "\\textbf",
                                             "\\textit", "\\textrm", "\\textsf", "\\texttt"};

bool isAmong(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

/// Reads a text once, keeping what is still open on a stack. Each step answers whether all is well so far.
class SyntaxCheck {
public:
    explicit SyntaxCheck(std::string_view text) : rest_(text) {}

    bool run() {
        for (std::string_view token = nextToken(); !token.empty(); token = nextToken()) {
            if (!accept(token)) return false;
            previous_ = token;
        }
        // Only the bottom scope may be left. Anything more is a group, a formula or an environment
        // that was never closed.
        return scopes_.size() == 1;
    }

private:
    struct Scope {
        std::string closer;
        bool isMath = false;
        /// The script marks that the last atom has, and whether the last of them still lacks its argument.
        std::string scripts;
        bool awaitsScript = false;
    };

    /// A command or one character, past blanks and comments; empty at the end.
    std::string_view nextToken() {
        while (!rest_.empty() && " \t\r\n%"sv.find(rest_[0]) != rest_.npos)
            take(rest_[0] == '%' ? rest_.find('\n') : 1);
        if (!rest_.starts_with('\\')) return take(1);
        const auto isLetter = [](char code) { return utLowerCase(code) >= 'a' && utLowerCase(code) <= 'z'; };
        const auto end = std::find_if_not(rest_.begin() + 1, rest_.end(), isLetter);
        // A backslash before a non-letter takes just that one character along, as in "\{". At the
        // very end of the text only the backslash is left, which accept() turns down.
        return take(std::max<std::size_t>(end - rest_.begin(), 2));
    }

    std::string_view take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    bool accept(std::string_view token) {
        // Braces inherit math from around them, except after a text command: in "$\text{a_b}$" the
        // underscore is refused, because the braces hold text. The previous token decides this, so
        // run() must update it only after the step.
        if (token == "{") return open("}", inMath() && !isAmong(textCommands, previous_));
        if (token == "}" || token == "\\)" || token == "\\]") return close(token);
        if (token == "$") return shiftMath();
        if (token == "\\(") return !inMath() && open("\\)", true);
        if (token == "\\[") return !inMath() && open("\\]", true);
        if (token == "^" || token == "_") return addScript(token[0]);
        if (token == "\\left") return inMath() && takeDelimiter() && open("\\right", true);
        if (token == "\\right") return takeDelimiter() && close(token);
        if (token == "\\begin") return beginEnvironment(takeName());
        if (token == "\\end") return close(corvana::concat("\\end ", takeName()));
        // A column separator must stand directly in an environment, not in a group or formula
        // inside it, and cannot serve as the argument of a script.
        if (token == "&" && (!scopes_.back().closer.starts_with("\\end") || scopes_.back().awaitsScript))
            return false;
        addAtom();
        return token != "#" && token != "\\";
    }

    bool inMath() const { return scopes_.back().isMath; }

    void addAtom() {
        // An atom that a script was waiting for leaves the marks in place, and any other starts
        // afresh. So "x^2_3" passes, "x^2^3" fails, and "x^2y^3" passes because y clears the
        // marks.
        if (!std::exchange(scopes_.back().awaitsScript, false)) scopes_.back().scripts.clear();
    }

    bool addScript(char mark) {
        Scope& scope = scopes_.back();
        if (!scope.isMath || scope.awaitsScript || scope.scripts.find(mark) != std::string::npos)
            return false;
        scope.scripts += mark;
        scope.awaitsScript = true;
        return true;
    }

    bool open(std::string closer, bool isMath) {
        // For the scope around it, the whole group is one atom. It has to be counted before the
        // push, while that scope is still on top; this is how "x^{2}" gets its argument.
        addAtom();
        scopes_.push_back({std::move(closer), isMath});
        return true;
    }

    bool close(std::string_view closer) {
        // A scope can end only with its own closer and with no script still lacking its argument,
        // so "{x^}" within math fails. The bottom scope's closer is empty and matches no token.
        if (scopes_.back().closer != closer || scopes_.back().awaitsScript) return false;
        scopes_.pop_back();
        return true;
    }

    bool shiftMath() {
        // Within a single "$" the next one always closes, so "$a$$b$" reads as two formulas and
        // not as the start of a display.
        const bool isDouble = scopes_.back().closer != "$" && rest_.starts_with('$');
        if (isDouble) take(1);
        const char* shift = isDouble ? "$$" : "$";
        return inMath() ? close(shift) : open(shift, true);
    }

    bool takeDelimiter() {
        const std::string_view token = nextToken();
        // Any command passes as a delimiter, such as "\{" or "\langle"; of single characters, only
        // those listed do.
        return token.size() > 1 || (token.size() == 1 && "()[]<>|/."sv.find(token[0]) != token.npos);
    }

    /// The name in braces that comes next; empty without one.
    std::string_view takeName() {
        if (nextToken() != "{") return {};
        const std::string_view name = take(rest_.find_first_of("{}\\$"));
        // If a character other than "}" ends the name, or the text runs out, the name counts as
        // missing. The callers then fail, since no environment is opened with an empty name.
        return take(1) == "}" ? name : std::string_view();
    }

    bool beginEnvironment(std::string_view name) {
        // The star of a variant is cut off for the lookup only, so "align*" starts math like
        // "align" but must still be closed as "align*". Other environments take over the mode
        // around them.
        const bool startsMath = isAmong(mathEnvironments, name.substr(0, name.find('*')));
        if (name.empty() || (startsMath && inMath())) return false;
        return open(corvana::concat("\\end ", name), startsMath || inMath());
    }

    std::string_view rest_;
    std::string_view previous_;
    // One scope to begin with: plain text, with an empty closer. It is never popped, so back() is
    // valid throughout.
    std::vector<Scope> scopes_{1};
};

}  // namespace

void vq::escapeInterpretedCharacters(std::u16string& text, TextInterpreter interpreter) {
    std::u16string result;
    for (const char16_t character : text) result += escaped(character, interpreter);
    text = std::move(result);
}

bool qzlatex::LaTeXParser::parse(std::string_view text) const { return SyntaxCheck(text).run(); }
