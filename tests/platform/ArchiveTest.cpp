#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <functional>
#include <memory>
#include <vector>

namespace Tolvhus::ArchiveTest {

using Platform::CArchive;
using Platform::CArchiveException;

// Live instances of the test classes, to find leaks.
int g_nLive = 0;

// A node of a graph: owns its children, refers to one other node (itself, an
// ancestor or a node owned elsewhere) without owning it.
class CTestNode : public CObject {
    OVL_DECLARE_SERIAL(CTestNode)
public:
    CTestNode() { ++g_nLive; }
    CTestNode(int32_t value, QString name) : m_nValue(value), m_strName(std::move(name)) { ++g_nLive; }
    ~CTestNode() override
    {
        for (CTestNode* c : m_children)
            delete c;
        --g_nLive;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_nValue << m_strName;
            ar.WriteObject(m_pLink);
            ar << static_cast<uint32_t>(m_children.size());
            for (CTestNode* c : m_children)
                ar.WriteObject(c);
        } else {
            ar >> m_nValue >> m_strName;
            ar >> m_pLink;
            uint32_t n = 0;
            ar >> n;
            for (uint32_t i = 0; i < n; ++i) {
                CTestNode* c = nullptr;
                ar >> c;
                m_children.push_back(c);
            }
        }
    }

    // Nodes keep their number while stored, as the program's records do.
    Platform::CStoreMark* GetStoreMark() const override { return &m_storeMark; }

    int32_t m_nValue = 0;
    QString m_strName;
    CTestNode* m_pLink = nullptr;
    std::vector<CTestNode*> m_children;
    mutable Platform::CStoreMark m_storeMark;
};
OVL_IMPLEMENT_SERIAL(CTestNode, CObject, 1)

class CTestLeaf : public CTestNode {
    OVL_DECLARE_SERIAL(CTestLeaf)
public:
    void Serialize(CArchive& ar) override
    {
        CTestNode::Serialize(ar);
        if (ar.IsStoring())
            ar << m_wExtra;
        else
            ar >> m_wExtra;
    }
    uint16_t m_wExtra = 0;
};
OVL_IMPLEMENT_SERIAL(CTestLeaf, CTestNode, 2)

class CTestOther : public CObject {
    OVL_DECLARE_SERIAL(CTestOther)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    uint8_t m_n = 0;
};
OVL_IMPLEMENT_SERIAL(CTestOther, CObject, 1)

// A part that one record owns.
class CTestPart : public CObject {
    OVL_DECLARE_SERIAL(CTestPart)
public:
    CTestPart() { ++g_nLive; }
    ~CTestPart() override { --g_nLive; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }
    int32_t m_nValue = 0;
};
OVL_IMPLEMENT_SERIAL(CTestPart, CObject, 1)

// A record written and read in steps: its value and a part that it owns (the
// reference that ends the first step), a record that it only names (ending
// the second step), then a tail byte.
class CTestStepped : public CObject {
    OVL_DECLARE_SERIAL(CTestStepped)
public:
    CTestStepped() { ++g_nLive; }
    ~CTestStepped() override
    {
        delete m_pPart;
        --g_nLive;
    }

    void Serialize(CArchive& ar) override { ar.SerializeInSteps(this); }
    bool SerializeStep(CArchive& ar, CArchiveStep& step) override
    {
        switch (step.m_nPhase++) {
        case 0:
            if (ar.IsStoring()) {
                ar << m_nValue;
                ar.WriteObjectEndingStep(m_pPart);
            } else {
                ar >> m_nValue;
                ReadOwnedEndingStep(ar, m_pPart);
            }
            return true;
        case 1:
            if (ar.IsStoring())
                ar.WriteObjectEndingStep(m_pNext);
            else
                ReadEndingStep(ar, m_pNext);
            return true;
        default:
            if (ar.IsStoring())
                ar << m_nTail;
            else
                ar >> m_nTail;
            return false;
        }
    }

    int32_t m_nValue = 0;
    CTestPart* m_pPart = nullptr;    // owned
    CTestStepped* m_pNext = nullptr; // not owned
    uint8_t m_nTail = 0;
};
OVL_IMPLEMENT_SERIAL(CTestStepped, CObject, 1)

// A faulty stepped record: one step names two objects.
class CTestTwoEndings : public CObject {
    OVL_DECLARE_SERIAL(CTestTwoEndings)
public:
    void Serialize(CArchive& ar) override { ar.SerializeInSteps(this); }
    bool SerializeStep(CArchive& ar, CArchiveStep&) override
    {
        ar.WriteObjectEndingStep(&m_first);
        ar.WriteObjectEndingStep(&m_second);
        return false;
    }
    CTestOther m_first;
    CTestOther m_second;
};
OVL_IMPLEMENT_SERIAL(CTestTwoEndings, CObject, 1)

// A class with a record but no factory: it cannot travel by reference.
class CTestDynamic : public CObject {
    OVL_DECLARE_DYNAMIC(CTestDynamic)
};
OVL_IMPLEMENT_DYNAMIC(CTestDynamic, CObject)

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

QByteArray Ascii(const char* s)
{
    return QByteArray(s);
}

QByteArray Store(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

// Cause of the archive exception that reading raises, or -1 when none.
int32_t LoadCause(QByteArray bytes, const std::function<void(CArchive&)>& read)
{
    CArchive ar(&bytes, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST(SerialClasses, RecordsAndRegistry)
{
    const CRuntimeClass* node = CTestNode::GetThisClass();
    const CRuntimeClass* leaf = CTestLeaf::GetThisClass();
    EXPECT_STREQ(node->m_lpszClassName, "CTestNode");
    EXPECT_EQ(node->m_wSchema, 1);
    EXPECT_EQ(leaf->m_wSchema, 2);
    EXPECT_EQ(leaf->m_pBaseClass, node);
    EXPECT_EQ(node->m_pBaseClass, CObject::GetThisClass());
    EXPECT_TRUE(leaf->IsDerivedFrom(node));
    EXPECT_TRUE(leaf->IsDerivedFrom(CObject::GetThisClass()));
    EXPECT_FALSE(node->IsDerivedFrom(leaf));
    EXPECT_FALSE(CTestOther::GetThisClass()->IsDerivedFrom(node));

    // Found by exact name only; classes without a factory are not listed.
    EXPECT_EQ(CRuntimeClass::FromName(QByteArray("CTestLeaf")), leaf);
    EXPECT_EQ(CRuntimeClass::FromName(QByteArray("ctestleaf")), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(QByteArray("CTestDynamic")), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(QByteArray("CObject")), nullptr);
    EXPECT_TRUE(CRuntimeClass::GetRegistrationErrors().isEmpty())
        << CRuntimeClass::GetRegistrationErrors().join(u'\n').toStdString();

    std::unique_ptr<CObject> made(leaf->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), leaf);
    EXPECT_TRUE(made->IsKindOf(node));
    EXPECT_TRUE(made->IsKindOf(CObject::GetThisClass()));
    EXPECT_FALSE(made->IsKindOf(CTestOther::GetThisClass()));
    EXPECT_EQ(CTestDynamic::GetThisClass()->CreateObject(), nullptr);
    CTestDynamic dynamic;
    EXPECT_TRUE(dynamic.IsKindOf(CObject::GetThisClass()));
    EXPECT_FALSE(dynamic.IsSerializable());
}

TEST(Archive, NumbersAreLittleEndian)
{
    const QByteArray bytes = Store([](CArchive& ar) {
        ar << uint8_t(0xAB) << int8_t(-2) << true << false << uint16_t(0x1234) << int16_t(-2)
           << u'\u00e5' << uint32_t(0x12345678) << int32_t(-1) << uint64_t(0x0102030405060708ULL)
           << int64_t(-3) << qint64(5) << 1.5f << -2.25;
    });
    EXPECT_EQ(bytes.toHex(' '), Hex("AB FE 01 00 3412 FEFF E500 78563412 FFFFFFFF 0807060504030201"
                                    "FDFFFFFFFFFFFFFF 0500000000000000 0000C03F 00000000000002C0")
                                    .toHex(' '));

    QByteArray in = bytes;
    CArchive ar(&in, CArchive::load);
    uint8_t b;
    int8_t c;
    bool t, f;
    uint16_t w;
    int16_t s;
    char16_t ch;
    uint32_t dw;
    int32_t i;
    uint64_t q;
    int64_t l;
    qint64 qi;
    float fl;
    double d;
    ar >> b >> c >> t >> f >> w >> s >> ch >> dw >> i >> q >> l >> qi >> fl >> d;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(c, -2);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(ch, u'\u00e5');
    EXPECT_EQ(dw, 0x12345678u);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(q, 0x0102030405060708ULL);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(qi, 5);
    EXPECT_EQ(fl, 1.5f);
    EXPECT_EQ(d, -2.25);
    // A stored flag byte other than 0 and 1 reads as set.
    QByteArray two = Hex("02");
    CArchive ar2(&two, CArchive::load);
    ar2 >> t;
    EXPECT_TRUE(t);
}

TEST(Archive, TextsInEveryLengthForm)
{
    const struct {
        qsizetype length;
        const char* prefix; // of the narrow form; the wide form puts FF FE FF first
    } cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "FE"},
        {255, "FF FF00"},
        {65533, "FF FDFF"},
        {65534, "FF FFFF FEFF0000"},
        {65535, "FF FFFF FFFF0000"},
        {70000, "FF FFFF 70110100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Wide: every UTF-16 unit survives, including a lone surrogate and a null.
        QString text(c.length, Qt::Uninitialized);
        for (qsizetype i = 0; i < c.length; ++i)
            text[i] = QChar(static_cast<char16_t>(i % 7 == 3 ? 0xD800 : (i % 11 == 5 ? 0 : 0x41 + i % 26 + (i % 3) * 0x80)));
        const QByteArray wide = Store([&](CArchive& ar) { ar << text; });
        const QByteArray widePrefix = Hex("FF FEFF") + Hex(c.prefix);
        ASSERT_EQ(wide.size(), widePrefix.size() + 2 * c.length);
        EXPECT_EQ(wide.left(widePrefix.size()), widePrefix);
        EXPECT_EQ(wide.mid(widePrefix.size()),
                  QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * c.length));
        QString back;
        QByteArray in = wide;
        CArchive ar(&in, CArchive::load);
        ar >> back;
        EXPECT_EQ(back, text);
        // Read as a shared text, the same (a null text stays null).
        QString shared = QStringLiteral("old");
        QByteArray inShared = wide;
        CArchive arShared(&inShared, CArchive::load);
        arShared.ReadSharedText(shared);
        EXPECT_EQ(shared, text);
        EXPECT_EQ(shared.isNull(), back.isNull());

        // Narrow: the bytes as given; read where a wide text is expected they
        // widen through code page 1252.
        QByteArray narrowText(c.length, 'x');
        if (c.length > 2) {
            narrowText[0] = '\x80';
            narrowText[1] = '\xE5';
            narrowText[2] = '\x81';
        }
        const QByteArray narrow = Store([&](CArchive& ar2) { ar2 << narrowText; });
        const QByteArray narrowPrefix = Hex(c.prefix);
        EXPECT_EQ(narrow, narrowPrefix + narrowText);
        QByteArray in2 = narrow;
        CArchive ar3(&in2, CArchive::load);
        QString widened;
        ar3 >> widened;
        ASSERT_EQ(widened.size(), c.length);
        if (c.length > 2) {
            EXPECT_EQ(widened.left(3), QString::fromUtf16(u"\u20ac\u00e5\u0081"));
        }
        QByteArray inShared2 = narrow;
        CArchive arShared2(&inShared2, CArchive::load);
        arShared2.ReadSharedText(shared);
        EXPECT_EQ(shared, widened);
        EXPECT_EQ(shared.isNull(), widened.isNull());
        QByteArray in3 = narrow;
        CArchive ar4(&in3, CArchive::load);
        QByteArray asNarrow;
        ar4 >> asNarrow;
        EXPECT_EQ(asNarrow, narrowText);
    }

    // Two examples written out by hand.
    EXPECT_EQ(Store([](CArchive& ar) { ar << QString(); }), Hex("FF FE FF 00"));
    EXPECT_EQ(Store([](CArchive& ar) { ar << QStringLiteral("Ab"); }), Hex("FF FE FF 02 41 00 62 00"));

    // A wide text read into a narrow one is narrowed to code page 1252.
    QByteArray wideEuro = Store([](CArchive& ar) { ar << QString::fromUtf16(u"\u20ac\u00e5\u4e00"); });
    CArchive ar(&wideEuro, CArchive::load);
    QByteArray narrowed;
    ar >> narrowed;
    EXPECT_EQ(narrowed, QByteArray("\x80\xE5?"));
}

TEST(Archive, EqualShortTextsReadAsSharedShareTheirStorage)
{
    const QString name = QStringLiteral("Anna");
    const QString longest(64, QLatin1Char('L'));
    QByteArray bytes = Store([&](CArchive& ar) {
        ar << name << QStringLiteral("Berg") << longest << name << longest;
        ar << QByteArray("Anna"); // narrow: read as it is
    });
    CArchive ar(&bytes, CArchive::load);
    QString texts[6];
    for (QString& text : texts)
        ar.ReadSharedText(text);
    EXPECT_EQ(QStringList(std::begin(texts), std::end(texts)),
              QStringList({name, QStringLiteral("Berg"), longest, name, longest, name}));
    EXPECT_EQ(texts[3].constData(), texts[0].constData());
    EXPECT_EQ(texts[4].constData(), texts[2].constData());
    // Each stays a text of its own to change.
    texts[3][0] = QLatin1Char('H');
    EXPECT_EQ(texts[0], name);
}

TEST(Archive, LongestLengthForms)
{
    // Lengths of 2^32 - 1 and more take the 64-bit form.
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteStringLength(0xFFFFFFFEu, false); }),
              Hex("FF FFFF FEFFFFFF"));
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteStringLength(0xFFFFFFFFu, true); }),
              Hex("FF FEFF FF FFFF FFFFFFFF FFFFFFFF00000000"));

    // A 64-bit length form that is actually short reads.
    QByteArray bytes = Hex("FF FEFF FF FFFF FFFFFFFF 0200000000000000 4100 4200");
    CArchive ar(&bytes, CArchive::load);
    QString text;
    ar >> text;
    EXPECT_EQ(text, QStringLiteral("AB"));

    // Damaged lengths end at the end of the stream, without allocating them.
    for (const char* damaged : {"FF FEFF FF FFFF FFFFFFFF FFFFFFFFFFFFFFFF 4100",
                                "FF FFFF F0FFFFFF 41", "FF FEFF FF FFFF 00000080 4100"}) {
        EXPECT_EQ(LoadCause(Hex(damaged), [](CArchive& a) { QString s; a >> s; }),
                  CArchiveException::endOfFile)
            << damaged;
    }
}

namespace {

// The graph written by the byte-exact test: root links to itself and owns B
// and C; B links back to root; C, a leaf, links to B.
struct CGraph {
    std::unique_ptr<CTestNode> root;
    CTestNode* b = nullptr;
    CTestLeaf* c = nullptr;

    CGraph()
    {
        root = std::make_unique<CTestNode>(1, QStringLiteral("A"));
        b = new CTestNode(2, QStringLiteral("B"));
        c = new CTestLeaf;
        c->m_nValue = 3;
        c->m_strName = QStringLiteral("C");
        c->m_wExtra = 0xBEEF;
        root->m_pLink = root.get();
        b->m_pLink = root.get();
        c->m_pLink = b;
        root->m_children = {b, c};
    }
};

QByteArray StoreGraph(const CGraph& g)
{
    return Store([&](CArchive& ar) {
        ar << g.root.get();       // the graph
        ar.WriteObject(g.root.get()); // the same object again
        ar.WriteObject(nullptr);
    });
}

const QByteArray& GraphBytes()
{
    static const QByteArray bytes =
        // new class CTestNode (number 1), root (number 2)
        Hex("FFFF 0100 0900") + Ascii("CTestNode") +
        Hex("01000000 FFFEFF01 4100 0200 02000000") +
        // B: class 1, number 3; links to root
        Hex("0180 02000000 FFFEFF01 4200 0200 00000000") +
        // C: new class CTestLeaf (number 4), number 5; links to B
        Hex("FFFF 0200 0900") + Ascii("CTestLeaf") +
        Hex("03000000 FFFEFF01 4300 0300 00000000 EFBE") +
        // root again, then null
        Hex("0200 0000");
    return bytes;
}

// Reads the three references of the graph stream; owns what it returns.
std::unique_ptr<CTestNode> LoadGraph(CArchive& ar, CTestNode** again, CTestNode** null)
{
    std::unique_ptr<CTestNode> root;
    CTestNode* p = nullptr;
    ar >> p;
    root.reset(p);
    ar >> *again;
    ar >> *null;
    return root;
}

} // namespace

TEST(Archive, ObjectGraphByteExact)
{
    {
        CGraph g;
        const QByteArray bytes = StoreGraph(g);
        EXPECT_EQ(bytes.toHex(' '), GraphBytes().toHex(' '));

        QByteArray in = bytes;
        CArchive ar(&in, CArchive::load);
        CTestNode* again = nullptr;
        CTestNode* null = reinterpret_cast<CTestNode*>(&again);
        std::unique_ptr<CTestNode> root = LoadGraph(ar, &again, &null);
        EXPECT_EQ(ar.GetMapCount(), 6u);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(again, root.get());
        EXPECT_EQ(null, nullptr);
        EXPECT_EQ(root->m_nValue, 1);
        EXPECT_EQ(root->m_strName, QStringLiteral("A"));
        EXPECT_EQ(root->m_pLink, root.get());
        ASSERT_EQ(root->m_children.size(), 2u);
        CTestNode* b = root->m_children[0];
        CTestNode* c = root->m_children[1];
        EXPECT_EQ(b->GetRuntimeClass(), CTestNode::GetThisClass());
        EXPECT_EQ(b->m_pLink, root.get());
        ASSERT_EQ(c->GetRuntimeClass(), CTestLeaf::GetThisClass());
        EXPECT_EQ(c->m_pLink, b);
        EXPECT_EQ(static_cast<CTestLeaf*>(c)->m_wExtra, 0xBEEF);
        EXPECT_EQ(c->m_strName, QStringLiteral("C"));
    }
    EXPECT_EQ(g_nLive, 0);
}

TEST(Archive, ArchivesStoringTheSameObjectsAtOnceOrInTurnWriteTheSameBytes)
{
    // Archives A, B and C each write the graph stream in its three
    // references (digits: the reference; a letter alone: Close) in the
    // order of a schedule. Only one archive at a time can keep its numbers
    // on the objects, the others keep theirs by address, and a number left
    // on an object by an archive that closed holds for no other.
    const char* const schedules[] = {
        "A0 A1 A2 A B0 B1 B2 B",
        "A0 B0 B1 A1 B2 B A2 A",
        "B0 A0 A1 B1 A2 A B2 B",
        "A0 A1 B0 A2 A C0 B1 C1 B2 B C2 C",
        "A0 B0 C0 A1 B1 C1 C2 C A2 A B2 B",
    };
    for (const char* schedule : schedules) {
        SCOPED_TRACE(schedule);
        CGraph g;
        QByteArray bytes[3];
        std::unique_ptr<CArchive> archives[3];
        for (const QByteArray& item : QByteArray(schedule).split(' ')) {
            const int n = item[0] - 'A';
            if (!archives[n])
                archives[n] = std::make_unique<CArchive>(&bytes[n], CArchive::store);
            CArchive& ar = *archives[n];
            if (item.size() == 1)
                ar.Close();
            else if (item[1] == '0')
                ar << g.root.get();
            else if (item[1] == '1')
                ar.WriteObject(g.root.get());
            else
                ar.WriteObject(nullptr);
        }
        for (int n = 0; n < 3; ++n) {
            if (archives[n]) {
                EXPECT_EQ(QString::fromLatin1(bytes[n].toHex(' ')), QString::fromLatin1(GraphBytes().toHex(' ')))
                    << char('A' + n);
            }
        }
    }
}

TEST(Archive, InlineObjectsHaveNoTagAndTakeNoNumber)
{
    CTestOther inlineObject;
    inlineObject.m_n = 9;
    CTestNode node(1, QString());
    const QByteArray bytes = Store([&](CArchive& ar) {
        inlineObject.Serialize(ar);
        ar.WriteObject(&node);
        inlineObject.Serialize(ar);
        ar.WriteObject(&node);
    });
    EXPECT_EQ(bytes.toHex(' '), (Hex("09 FFFF 0100 0900") + Ascii("CTestNode") +
                                 Hex("01000000 FFFEFF00 0000 00000000") + Hex("09 0200"))
                                    .toHex(' '));
    QByteArray in = bytes;
    CArchive ar(&in, CArchive::load);
    CTestOther other;
    other.Serialize(ar);
    std::unique_ptr<CObject> first(ar.ReadObject(CTestNode::GetThisClass()));
    other.Serialize(ar);
    EXPECT_EQ(ar.ReadObject(nullptr), first.get());
    EXPECT_EQ(other.m_n, 9);
}

TEST(Archive, ObjectsOnADeviceAndTheRestOfTheFile)
{
    CGraph g;
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    {
        CArchive ar(&device, CArchive::store);
        ar << g.root.get();
        ar.Close();
    }
    device.write("tail");
    device.seek(0);
    {
        CArchive ar(&device, CArchive::load);
        CTestNode* p = nullptr;
        ar >> p;
        std::unique_ptr<CTestNode> root(p);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->m_children.size(), 2u);
        ar.Close();
    }
    // Close gives back what the archive read ahead.
    EXPECT_EQ(device.readAll(), QByteArray("tail"));
    EXPECT_EQ(g_nLive, 3);
}

TEST(Archive, BigObjectAndClassTags)
{
    // 0x7FFE nodes take the numbers 2 to 0x7FFF after their class (1); the
    // leaf class then takes 0x8000, so its second use needs the big form.
    std::vector<std::unique_ptr<CTestNode>> nodes;
    for (int i = 0; i < 0x7FFE; ++i)
        nodes.push_back(std::make_unique<CTestNode>(i, QString()));
    auto leaf1 = std::make_unique<CTestLeaf>();
    auto leaf2 = std::make_unique<CTestLeaf>();
    const QByteArray bytes = Store([&](CArchive& ar) {
        for (const auto& n : nodes)
            ar.WriteObject(n.get());
        ar.WriteObject(leaf1.get());
        ar.WriteObject(leaf2.get());
        ar.WriteObject(nodes[0x7FFD].get()); // number 0x7FFF
        ar.WriteObject(nodes[0x7FFC].get()); // number 0x7FFE
        ar.WriteObject(leaf2.get());         // number 0x8002
    });
    const QByteArray emptyNode = Hex("00000000 FFFEFF00 0000 00000000");
    const QByteArray tail = Hex("FFFF 0200 0900") + Ascii("CTestLeaf") + emptyNode + Hex("0000") +
                            Hex("FF7F 00800080") + emptyNode + Hex("0000") + Hex("FF7F FF7F0000") +
                            Hex("FE7F") + Hex("FF7F 02800000");
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(bytes.right(tail.size()).toHex(' '), tail.toHex(' '));

    QByteArray in = bytes;
    CArchive ar(&in, CArchive::load);
    std::vector<std::unique_ptr<CObject>> read;
    for (int i = 0; i < 0x7FFE + 2; ++i)
        read.emplace_back(ar.ReadObject(nullptr));
    EXPECT_EQ(read[0x7FFE]->GetRuntimeClass(), CTestLeaf::GetThisClass());
    EXPECT_EQ(read[0x7FFF]->GetRuntimeClass(), CTestLeaf::GetThisClass());
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFD].get());
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFC].get());
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFF].get());
}

TEST(Archive, TruncatedAtEveryByte)
{
    const QByteArray full = GraphBytes();
    for (qsizetype n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        std::unique_ptr<CTestNode> root;
        int32_t cause = -1;
        {
            QByteArray in = full.left(n);
            CArchive ar(&in, CArchive::load);
            try {
                CTestNode* p = nullptr;
                ar >> p;
                root.reset(p);
                ar >> p;
                ar >> p;
            } catch (const CArchiveException& e) {
                cause = e.m_cause;
            }
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile);
        root.reset();
        EXPECT_EQ(g_nLive, 0);
    }
}

TEST(Archive, DamagedStreamsRaiseTheArchiveException)
{
    const QByteArray nodeClass = Hex("FFFF 0100 0900") + Ascii("CTestNode");
    const QByteArray otherClass = Hex("FFFF 0100 0A00") + Ascii("CTestOther");
    const QByteArray leafClass = Hex("FFFF 0200 0900") + Ascii("CTestLeaf");
    // A node's data up to its link.
    const QByteArray nodeHead = Hex("07000000 FFFEFF00");
    const QByteArray noChildren = Hex("00000000");
    const struct {
        const char* what;
        QByteArray bytes;
        const CRuntimeClass* requested;
        int32_t cause;
    } cases[] = {
        {"object number never given", Hex("0500"), nullptr, CArchiveException::badIndex},
        {"big object number never given", Hex("FF7F 09000000"), nullptr, CArchiveException::badIndex},
        {"class number never given", Hex("0180"), nullptr, CArchiveException::badIndex},
        {"class number 0", Hex("0080"), nullptr, CArchiveException::badIndex},
        {"big class number never given", Hex("FF7F 05000080"), nullptr, CArchiveException::badIndex},
        {"object number of a class", nodeClass + nodeHead + Hex("0100") + noChildren, nullptr,
         CArchiveException::badIndex},
        {"class number of an object", nodeClass + nodeHead + Hex("0000") + Hex("01000000") + Hex("0280"),
         nullptr, CArchiveException::badIndex},
        {"unknown class", Hex("FFFF 0100 0C00") + Ascii("CNoSuchClass"), nullptr, CArchiveException::badClass},
        {"class name in another case", Hex("FFFF 0100 0900") + Ascii("CTESTNODE"), nullptr,
         CArchiveException::badClass},
        {"class name of 64 characters", Hex("FFFF 0100 4000") + QByteArray(64, 'C'), nullptr,
         CArchiveException::badClass},
        {"class name of 65535 characters", Hex("FFFF 0100 FFFF"), nullptr, CArchiveException::badClass},
        {"schema other than the class's", Hex("FFFF 0200 0900") + Ascii("CTestNode"), nullptr,
         CArchiveException::badSchema},
        {"schema of the base for a derived class", Hex("FFFF 0100 0900") + Ascii("CTestLeaf"), nullptr,
         CArchiveException::badSchema},
        {"new object of an unrelated class", otherClass + Hex("05"), CTestNode::GetThisClass(),
         CArchiveException::badClass},
        {"new object of a base class", nodeClass + nodeHead + Hex("0000") + noChildren,
         CTestLeaf::GetThisClass(), CArchiveException::badClass},
        {"link to an object of an unrelated class",
         nodeClass + nodeHead + otherClass + Hex("05") + noChildren, nullptr, CArchiveException::badClass},
        {"child of an unrelated class",
         nodeClass + nodeHead + Hex("0000") + Hex("01000000") + otherClass + Hex("05"), nullptr,
         CArchiveException::badClass},
        {"unknown class deep inside a child",
         // the child fails on its link's class; the parent never gets it
         nodeClass + nodeHead + Hex("0000") + Hex("01000000") + Hex("0180") + nodeHead +
             Hex("FFFF 0100 0300") + Ascii("CXy"),
         nullptr, CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadCause(c.bytes, [&](CArchive& ar) { delete ar.ReadObject(c.requested); }), c.cause);
        EXPECT_EQ(g_nLive, 0);
    }
    // An object read before is refused where another class is expected.
    EXPECT_EQ(LoadCause(otherClass + Hex("05") + nodeClass + nodeHead + Hex("0200") + noChildren,
                        [&](CArchive& ar) {
                            std::unique_ptr<CObject> other(ar.ReadObject(nullptr));
                            delete ar.ReadObject(nullptr);
                        }),
              CArchiveException::badClass);
    EXPECT_EQ(g_nLive, 0);
    // A derived object is accepted where its base is expected.
    EXPECT_EQ(LoadCause(leafClass + nodeHead + Hex("0000") + noChildren + Hex("0100"),
                        [&](CArchive& ar) { delete ar.ReadObject(CTestNode::GetThisClass()); }),
              -1);
    EXPECT_EQ(g_nLive, 0);
}

TEST(Archive, MisuseRaisesTheArchiveException)
{
    QByteArray bytes;
    CArchive store(&bytes, CArchive::store);
    uint8_t b = 0;
    EXPECT_THROW(store >> b, CArchiveException);
    CTestDynamic dynamic;
    try {
        store.WriteObject(&dynamic);
        FAIL() << "a class without a factory was written";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }

    QByteArray in = Hex("01");
    CArchive load(&in, CArchive::load);
    try {
        load << uint8_t(1);
        FAIL() << "a loading archive was written to";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
        EXPECT_STREQ(e.what(), "readOnly");
    }
}

TEST(Archive, WritesAcrossTheBufferKeepEveryByteAndStopAtClose)
{
    // Numbers and texts of every size, enough to fill the write buffer many
    // times over at every offset, against the same bytes put together by hand.
    QByteArray expected;
    auto le = [&expected](uint64_t v, int size) {
        for (int i = 0; i < size; ++i)
            expected.append(char((v >> (8 * i)) & 0xFF));
    };
    QByteArray target;
    {
        QBuffer device(&target);
        device.open(QIODevice::WriteOnly);
        CArchive ar(&device, CArchive::store);
        for (uint32_t i = 0; i < 60000; ++i) {
            ar << uint8_t(i) << uint16_t(i * 7) << uint32_t(i * 131) << uint64_t(i) * 0x100000001ull;
            le(uint8_t(i), 1);
            le(uint16_t(i * 7), 2);
            le(uint32_t(i * 131), 4);
            le(uint64_t(i) * 0x100000001ull, 8);
            if (i % 997 == 0) {
                // Texts longer than the buffer go past it.
                const QString text(qsizetype(i) * 3, QChar(u'a' + i % 26));
                ar << text;
                le(0xFF, 1);
                le(0xFFFE, 2);
                if (text.size() < 0xFF) {
                    le(uint64_t(text.size()), 1);
                } else {
                    le(0xFF, 1);
                    if (text.size() < 0xFFFE) {
                        le(uint64_t(text.size()), 2);
                    } else {
                        le(0xFFFF, 2);
                        le(uint64_t(text.size()), 4);
                    }
                }
                for (QChar c : text)
                    le(c.unicode(), 2);
            }
        }
        ar.Close();
        EXPECT_EQ(target.size(), expected.size());
        EXPECT_TRUE(target == expected);

        // A closed archive takes nothing more, however small.
        for (const auto& write : std::vector<std::function<void(CArchive&)>>{
                 [](CArchive& a) { a << uint8_t(1); }, [](CArchive& a) { a << QStringLiteral("x"); },
                 [](CArchive& a) { a.WriteObject(nullptr); }}) {
            try {
                write(ar);
                ADD_FAILURE() << "a closed archive was written to";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::genericException);
            }
        }
    }
    EXPECT_EQ(target.size(), expected.size());
}

TEST(Archive, DeviceWriteFailureRaisesTheArchiveException)
{
    QByteArray target;
    QBuffer readOnly(&target);
    readOnly.open(QIODevice::ReadOnly);
    CArchive ar(&readOnly, CArchive::store);
    ar << QStringLiteral("text");
    try {
        ar.Close();
        FAIL() << "a failed write went unnoticed";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}

namespace {

// A chain of `n` stepped records, each naming the next (the last names the
// first) and owning a part.
std::vector<CTestStepped*> MakeChain(uint32_t n)
{
    std::vector<CTestStepped*> chain(n);
    for (uint32_t i = 0; i < n; ++i) {
        chain[i] = new CTestStepped;
        chain[i]->m_nValue = int32_t(i);
        chain[i]->m_nTail = uint8_t(i);
        chain[i]->m_pPart = new CTestPart;
        chain[i]->m_pPart->m_nValue = -int32_t(i);
    }
    for (uint32_t i = 0; i < n; ++i)
        chain[i]->m_pNext = chain[(i + 1) % n];
    return chain;
}

// Reads one stepped record from the bytes. On a failure, the records read
// completely are the caller's to free, as any shared object read before the
// failure; the unfinished ones and the parts of both are gone.
int32_t LoadSteppedCause(const QByteArray& bytes)
{
    QByteArray in = bytes;
    CArchive ar(&in, CArchive::load);
    try {
        CTestStepped* p = nullptr;
        ar >> p;
        ADD_FAILURE() << "no exception";
        delete p;
    } catch (const CArchiveException& e) {
        for (CObject* o : ar.GetLoadedObjectsOfClass(CTestStepped::GetThisClass()))
            delete o;
        return e.m_cause;
    }
    return -1;
}

void FreeChain(CTestStepped* first)
{
    CTestStepped* p = first;
    do {
        CTestStepped* next = p->m_pNext;
        delete p;
        p = next;
    } while (p != first && p != nullptr);
}

} // namespace

TEST(ArchiveSteps, StepsWriteTheBytesOfTheRecursiveWalk)
{
    {
        // Root 1 owns part 2, which names the root; the root names 3.
        CTestStepped root;
        root.m_nValue = 1;
        root.m_nTail = 'A';
        root.m_pPart = new CTestPart;
        root.m_pPart->m_nValue = 2;
        CTestStepped next;
        next.m_nValue = 3;
        next.m_nTail = 'C';
        root.m_pNext = &next;
        next.m_pNext = &root;
        const QByteArray bytes = Store([&](CArchive& ar) { ar << &root; });
        // Each new object's data follows its reference, as if its Serialize
        // were called there: root (class 1, number 2), its part (class 3,
        // number 4), the next record (number 5), which names the root again.
        EXPECT_EQ(bytes.toHex(' '), (Hex("FFFF 0100 0C00") + Ascii("CTestStepped") + Hex("01000000") +
                                     Hex("FFFF 0100 0900") + Ascii("CTestPart") + Hex("02000000") +
                                     Hex("0180 03000000 0000 0200") + "C" + "A")
                                        .toHex(' '));

        QByteArray in = bytes;
        CArchive ar(&in, CArchive::load);
        CTestStepped* read = nullptr;
        ar >> read;
        std::unique_ptr<CTestStepped> owner(read);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_nValue, 1);
        EXPECT_EQ(read->m_nTail, 'A');
        ASSERT_NE(read->m_pPart, nullptr);
        EXPECT_EQ(read->m_pPart->m_nValue, 2);
        ASSERT_NE(read->m_pNext, nullptr);
        EXPECT_EQ(read->m_pNext->m_nValue, 3);
        EXPECT_EQ(read->m_pNext->m_nTail, 'C');
        EXPECT_EQ(read->m_pNext->m_pPart, nullptr);
        EXPECT_EQ(read->m_pNext->m_pNext, read);
        EXPECT_EQ(ar.GetLoadedObjectsOfClass(CTestStepped::GetThisClass()).size(), 2u);
        EXPECT_EQ(ar.CountLoadedObjectsOfClass(CTestStepped::GetThisClass()), 2u);
        delete read->m_pNext;
    }
    EXPECT_EQ(g_nLive, 0);
}

TEST(ArchiveSteps, AMillionDeepChainWritesAndReadsWithoutRecursion)
{
    constexpr uint32_t kLinks = 1000000;
    const QByteArray bytes = [] {
        std::vector<CTestStepped*> chain = MakeChain(kLinks);
        const QByteArray stored = Store([&](CArchive& ar) { ar << chain[0]; });
        FreeChain(chain[0]);
        return stored;
    }();
    ASSERT_EQ(g_nLive, 0);
    {
        QByteArray in = bytes;
        CArchive ar(&in, CArchive::load);
        CTestStepped* first = nullptr;
        ar >> first;
        ASSERT_NE(first, nullptr);
        uint32_t n = 0;
        bool intact = true;
        for (CTestStepped* p = first; n == 0 || p != first; p = p->m_pNext, ++n) {
            intact = intact && p != nullptr && p->m_nValue == int32_t(n) && p->m_nTail == uint8_t(n) &&
                     p->m_pPart != nullptr && p->m_pPart->m_nValue == -int32_t(n);
            if (!intact || n > kLinks)
                break;
        }
        EXPECT_TRUE(intact);
        EXPECT_EQ(n, kLinks);
        FreeChain(first);
    }
    EXPECT_EQ(g_nLive, 0);

    // Cut anywhere in the deep nesting, every object made so far is freed,
    // the unfinished parts with their owners.
    for (qsizetype cut : {qsizetype(30), bytes.size() / 3, bytes.size() - 1}) {
        EXPECT_EQ(LoadSteppedCause(bytes.left(cut)), CArchiveException::endOfFile);
        EXPECT_EQ(g_nLive, 0) << "cut at " << cut;
    }
}

TEST(ArchiveSteps, TruncatedStepsFreeEveryUnfinishedObject)
{
    std::vector<CTestStepped*> chain = MakeChain(4);
    const QByteArray bytes = Store([&](CArchive& ar) { ar << chain[0]; });
    FreeChain(chain[0]);
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(LoadSteppedCause(bytes.left(n)), CArchiveException::endOfFile) << n;
        EXPECT_EQ(g_nLive, 0) << "cut at " << n;
    }
}

TEST(ArchiveSteps, AnOwnedPartNamedAgainIsRefused)
{
    // The first record's part (number 4) is named again as the next
    // record's part.
    const QByteArray bytes = Hex("FFFF 0100 0C00") + Ascii("CTestStepped") + Hex("01000000") +
                             Hex("FFFF 0100 0900") + Ascii("CTestPart") + Hex("02000000") +
                             Hex("0180 03000000 0400");
    EXPECT_EQ(LoadSteppedCause(bytes), CArchiveException::badIndex);
    EXPECT_EQ(g_nLive, 0);
}

TEST(ArchiveSteps, AStepThatNamesTwoObjectsIsAFault)
{
    CTestTwoEndings faulty;
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    try {
        ar << &faulty;
        FAIL() << "the second ending reference went unnoticed";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}

TEST(Archive, CountsAndRawReads)
{
    const QByteArray bytes = Store([](CArchive& ar) {
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.Write("xyz", 3);
    });
    EXPECT_EQ(bytes, Hex("FEFF FFFF FFFF0000") + "xyz");
    QByteArray in = bytes;
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
    EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
    char buf[8] = {};
    EXPECT_EQ(ar.Read(buf, 8), 3u); // Read reports a short read instead of throwing
    EXPECT_EQ(QByteArray(buf, 3), QByteArray("xyz"));
    EXPECT_EQ(ar.Read(buf, 1), 0u);
}

} // namespace Tolvhus::ArchiveTest
