// The parser of plot's arguments, for programs that want its grammar without its objects.
//
//     vqbuiltins::PlotParser parser;
//     parser.parsePlotArguments(nrhs, prhs, true);
//     if (!parser.isErrorFree()) return report(parser.getErrorIdentifier(), parser.getErrorMessage());
//     for (std::size_t k = 0; k < parser.getNumberOfLines(); ++k) draw(parser.getLineYData(k).get());
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <corvana/zobj.h>
#include <vqbuiltins/export.h>

namespace vqbuiltins {

/// An error or a warning that is recorded now and reported later.
struct Diagnostic {
    std::string identifier;
    std::string message;
};

/// What an argument holds the data for.
enum class Dimension { x, y, z, color };

/// Splits `[parent,] data..., property/value input...` into the lines to be drawn.
///
/// A parser parses once. It records its first error instead of raising it; only errors of the host and data
/// that cannot be converted leave as exceptions. It copies no data, so the arguments must outlive it.
class VQBUILTINS_API AbstractPlotParser {
public:
    /// Cuts one line's data out of an argument, or borrows the argument if the line takes all of it.
    using Producer = std::function<Crvprotected_mxArray()>;

    struct SingleLine {
        void setLineSpec(std::string_view text) { lineSpec = text; }
        void setXDataTransform(Producer producer) { xDataTransform = std::move(producer); }
        void setYDataTransform(Producer producer) { yDataTransform = std::move(producer); }
        void addTransform(Producer producer) { extraTransforms.push_back(std::move(producer)); }

        std::string lineSpec;
        Producer xDataTransform;
        Producer yDataTransform;
        /// In the order of the extra data's names.
        std::vector<Producer> extraTransforms;
    };

    virtual ~AbstractPlotParser();

    // ---- Parsing ----

    /// Whether data that needs a ruler may prepare the axes for a new plot, or takes them as they are.
    void setPrepareAxesOnValidation(bool prepare) { prepareAxesOnValidation = prepare; }
    /// Gives the parser a parent that was found elsewhere. Accepts null.
    void resolveScalarParent(const mxArray* parentArgument);
    /// Issues the warning, if there is one and the data is sound.
    void parsePlotArguments(int argCount, const mxArray* const* args, bool allowLeadingParent);
    /// The axes made ready for a new plot; for null, the current ones.
    zobj::COSInterfacePtr prepareParserAxes(zobj::COSInterface* axes);

    // ---- The outcome ----

    bool isErrorFree() const { return !error; }
    std::string getErrorIdentifier() const { return error ? error->identifier : ""; }
    std::string getErrorMessage() const { return error ? error->message : ""; }
    bool hasWarning() const { return warning.has_value(); }
    std::string getWarningIdentifier() const { return warning ? warning->identifier : ""; }
    std::string getWarningMessage() const { return warning ? warning->message : ""; }

    const std::string& getPackageName() const { return packageName; }
    const std::string& getClassName() const { return className; }
    /// The property that takes a LineSpec's colour.
    const std::string& getColorPropertyName() const { return colorPropertyName; }

    /// Null when the arguments named none and the data needed none.
    const zobj::COSInterfacePtr& getParent() const { return parent; }
    bool isAxesPrepared() const { return axesPrepared; }
    std::vector<const mxArray*> getPropertyValuePairs() const { return pvPairs; }
    /// Which dimensions had numbers and which had times or categories, and which classes of those were mixed.
    std::uint32_t getDataKindMask() const { return dataKindMask; }
    std::uint32_t getDataTypeMask() const { return dataClassMask; }

    // ---- The lines. An index out of range throws std::out_of_range; data that a line lacks is empty. ----

    std::size_t getNumberOfLines() const;
    /// Not checked for being a LineSpec.
    std::string_view getLineSpec(std::size_t line) const;
    bool lineHasNoXData(std::size_t line) const { return !lines.at(line).xDataTransform; }
    Crvprotected_mxArray getLineXData(std::size_t line) const;
    Crvprotected_mxArray getLineYData(std::size_t line) const;

    std::size_t getNumberOfExtraData() const { return extraDataNames.size(); }
    const std::string& getExtraDataName(std::size_t extra) const { return extraDataNames.at(extra); }
    Crvprotected_mxArray getLineExtraData(std::size_t line, std::size_t extra) const;

    /// A line's numbers as times or categories again, if that is what the dimension was given.
    Crvprotected_mxArray makeDataNonNumeric(Crvprotected_mxArray data, Dimension dimension) const;

    // ---- Table syntax, where the data comes from a data map and not from the accessors above ----

    bool hasDataArguments() const { return hasDataArgumentsFlag; }
    bool isTableWithoutX() const { return tableWithoutX; }
    const zobj::COSInterfacePtr& getDataSource() const { return dataSource; }
    const zobj::COSInterfacePtr& getDataMap() const { return dataMap; }

protected:
    AbstractPlotParser();
    AbstractPlotParser(const AbstractPlotParser&);
    AbstractPlotParser& operator=(const AbstractPlotParser&);

    /// Reads the tuple at `args[first]`, out of `last` data arguments, and gives the index after it.
    virtual int processCurrentTuple(int first, int last, const mxArray* const* args) = 0;
    /// Reads the table at `args[first]` and its variables. It may take back arguments from `pairs`.
    virtual void processTableInput(const mxArray* const* args, int first, int dataCount, int argCount,
                                   std::vector<const mxArray*>& pairs) = 0;

    /// The first error stays.
    void recordError(Diagnostic diagnostic);
    /// The argument as numbers, or null when it is no data. Notes its kind, and sets up a ruler if it needs
    /// one.
    const mxArray* validateDataArgument(const mxArray* argument, Dimension dimension);
    /// Keeps an array alive for the producers. Accepts null.
    const mxArray* own(corvana::Value array);
    const mxArray* makeFull(const mxArray* array);

    std::vector<SingleLine> lines;
    std::optional<Diagnostic> warning;
    std::string className;
    std::string packageName;
    std::string colorPropertyName;
    std::vector<std::string> extraDataNames;
    bool tableWithoutX = true;
    zobj::COSInterfacePtr dataSource;
    zobj::COSInterfacePtr dataMap;

private:
    bool takeLeadingParent(const mxArray* argument);
    std::optional<Diagnostic> checkPropertyValuePairs();
    zobj::COSInterfacePtr resolveParentArgument(const mxArray* value);

    const mxArray* noteNumeric(const mxArray* numbers, Dimension dimension);
    void noteNonNumeric(std::string_view dataClass, Dimension dimension);
    const mxArray* convertThroughRuler(const mxArray* argument, Dimension dimension);
    const mxArray* convertToDouble(const mxArray* argument, Dimension dimension);
    void findAxesForData();

    std::optional<Diagnostic> error;
    bool axesPrepared = false;
    bool prepareAxesOnValidation = false;
    bool hasDataArgumentsFlag = true;
    std::uint32_t dataKindMask = 0;
    std::uint32_t dataClassMask = 0;
    /// For X, Y and Z, the class of the first times or categories seen.
    std::array<std::string, 3> dimensionClassNames;
    std::vector<corvana::Value> ownedArrays;
    std::vector<const mxArray*> pvPairs;
    zobj::COSInterfacePtr parent;
    zobj::COSInterfacePtr configuredAxes;
};

/// Reads one `Y [, LineSpec]`, any number of `X, Y [, LineSpec]`, or `table [, xVariables], yVariables`.
///
/// A copy shares the data of the original, and stays usable when that is destroyed.
class VQBUILTINS_API PlotParser : public AbstractPlotParser {
public:
    struct TupleData {
        std::size_t nLines = 0;
        std::size_t nPoints = 0;
        bool valid = false;
    };

    PlotParser();
    PlotParser(const PlotParser&);
    PlotParser& operator=(const PlotParser&);
    ~PlotParser() override;

protected:
    int processCurrentTuple(int first, int last, const mxArray* const* args) override;
    void processTableInput(const mxArray* const* args, int first, int dataCount, int argCount,
                           std::vector<const mxArray*>& pairs) override;

    // The steps of a tuple. Each records the error that makes it fail.
    bool ensureFull2D(const mxArray*& data);
    TupleData sizeTuple(const mxArray* x, const mxArray* y);
    /// Appends the tuple's lines and gives them.
    std::span<SingleLine> mapData(const TupleData& sizes, const mxArray* x, const mxArray* y,
                                  std::string_view lineSpec);
    /// The text at `args[next]`, which is then passed over; empty when there is none.
    static std::string takeLineSpec(int& next, int last, const mxArray* const* args);

    // The steps of table syntax.
    /// Makes the data source and the data map, and gives the arguments that name the variables.
    std::span<const mxArray* const> openTable(std::span<const mxArray* const> fromTable, int dataCount,
                                              int channelCount, std::vector<const mxArray*>& pairs);
    bool addChannel(std::string_view channel, const mxArray* variables);
    /// To X, Y and Z in turn.
    void addChannels(std::span<const mxArray* const> variables);

private:
    void processYAlone(const mxArray* y, std::string_view lineSpec);
    void processPair(const mxArray* x, const mxArray* y, std::string_view lineSpec);
    std::span<SingleLine> appendLines(std::size_t count, std::string_view lineSpec);
    void addRowLabelsAsX();

    bool allowSingleDataForm = true;
    bool allowDataPairs = true;
};

}  // namespace vqbuiltins
