/*
 * Checks the single process-wide widget factory. Instance always hands back the same object.
 * NewWidget finds a class name whatever its case, and logs each creation under the class's own
 * name. Unknown or empty names give null plus one log line. RegisterWidgetClass refuses any name
 * already taken in another case. Nothing is unregistered, so "gauge" stays registered after
 * ClassesRegisterOnce.
 */
#include "vorn/gui/WidgetFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gui/Widget.h"

namespace {

using GUI::Widget;
using GUI::WidgetFactory;

// A widget class of a test, registered under a script name of its own.
class Gauge : public Widget {
public:
    using Widget::Widget;
    // Returns a new heap widget with the given name; the tests take ownership of what NewWidget
    // returns with unique_ptr.
    static Widget* Create(const std::string& name) { return new Gauge(name); }
    std::string GetClassName() const override { return "Gauge"; }
    // True for its own name, and the base class answers every other name, so a Gauge also counts
    // as a Widget.
    bool IsClassA(const std::string& name) const override { return name == "Gauge" || Widget::IsClassA(name); }
};

TEST(WidgetFactoryTest, ClassNamesIgnoreCase) {
    vorn_test::LogCapture log;
    WidgetFactory& factory = WidgetFactory::Instance();
    EXPECT_EQ(&factory, &WidgetFactory::Instance());
    for (const char* className : {"widget", "Widget", "WIDGET"}) {
        std::unique_ptr<Widget> w(factory.NewWidget(className, std::string("w_") + className));
        ASSERT_NE(w, nullptr) << className;
        EXPECT_EQ(w->GetName(), std::string("w_") + className);
        EXPECT_EQ(w->GetClassName(), "Widget");
    }
    // The log names the class as it names itself, whatever the script wrote.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Created new Widget 'w_widget'", "Created new Widget 'w_Widget'",
                                                     "Created new Widget 'w_WIDGET'"}));
}

TEST(WidgetFactoryTest, UnknownClassesFailWithALogLine) {
    vorn_test::LogCapture log;
    EXPECT_EQ(WidgetFactory::Instance().NewWidget("Widgets", "main"), nullptr);
    EXPECT_EQ(WidgetFactory::Instance().NewWidget("", "x"), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "WidgetFactory::NewWidget - cannot create widget 'main' of unregistered class 'Widgets'",
                               "WidgetFactory::NewWidget - cannot create widget 'x' of unregistered class ''"}));
}

TEST(WidgetFactoryTest, ClassesRegisterOnce) {
    vorn_test::LogCapture log;
    WidgetFactory& factory = WidgetFactory::Instance();
    // Fails because "Widget" exists and names compare without case; the NewWidget below shows the
    // plain class was not replaced by Gauge.
    EXPECT_FALSE(factory.RegisterWidgetClass<Gauge>("WIDGET")) << "the name is taken in another case";
    std::unique_ptr<Widget> plain(factory.NewWidget("widget", "plain"));
    EXPECT_EQ(plain->GetClassName(), "Widget");

    EXPECT_TRUE(factory.RegisterWidgetClass<Gauge>("gauge"));
    // The reverse also fails: once "gauge" is registered, "Gauge" is the same key, even for
    // another widget type.
    EXPECT_FALSE(factory.RegisterWidgetClass<Widget>("Gauge"));
    std::unique_ptr<Widget> gauge(factory.NewWidget("GAUGE", "fuel"));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetClassName(), "Gauge");
    EXPECT_TRUE(gauge->IsClassA("Widget"));
    EXPECT_TRUE(log.contains("Created new Gauge 'fuel'"));
}

}  // namespace
