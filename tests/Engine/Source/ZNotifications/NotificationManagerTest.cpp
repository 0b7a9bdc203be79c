/*
 * Tests the notification manager's shared logic. The manager from CreateNotificationManager
 * supports no type, so most tests use a subclass that declares its supported types and enables
 * itself. Categories and actions can be made only until Register, which locks every category made
 * so far and enables the requested types that are supported. Notifications made after that are
 * scheduled into a list that the manager keeps alive, and Dispatch runs the manager's handlers and
 * then those of the notification's category.
 */
#include "ZNotifications/BaseNotification.h"
#include "ZNotifications/BaseNotificationCategory.h"
#include "ZNotifications/DummyNotificationManager.h"
#include "ZNotifications/INotificationAction.h"
#include "ZNotifications/NotificationType.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZNotification;

namespace
{
    // A platform with a notification service: the base manager's logic is
    // what every real platform runs, and on the PC nothing can enable it.
    class ServiceNotificationManager : public BaseNotificationManager
    {
    public:
        // Local, Alert and Sound become the supported set; Register later enables only requested
        // types that fall within it.
        ServiceNotificationManager()
        {
            SetSupportedTypes(Local | Alert | Sound);
            SetEnabled(true);
        }
    };

    std::vector<std::string> Identifiers(const std::vector<INotificationAction*>& actions)
    {
        std::vector<std::string> ids;
        for (auto* action : actions)
            ids.push_back(action->GetIdentifier());
        return ids;
    }

    TEST(DummyNotificationManager, SupportsNothingAndCreatesNoNotification)
    {
        // The factory's manager still makes categories, but it reports no supported type and stays
        // disabled after Register.
        auto manager = CreateNotificationManager(nullptr);
        INotificationCategory* category = manager->CreateCategory("daily");
        ASSERT_NE(nullptr, category);
        EXPECT_EQ(0, manager->GetSupportedTypes());

        manager->Register(Local | Remote | Alert | Badge | Sound);
        EXPECT_FALSE(manager->IsEnabled());
        EXPECT_EQ(0, manager->GetEnabledTypes());
        EXPECT_EQ(nullptr, manager->CreateNotification(category));
        EXPECT_EQ(nullptr, manager->CreateNotification(nullptr));
        manager->Update(ZUtil::TimeStep(0.016f, 1, 0.016f, 1.0f));

        // Filled with three empty entries first: the call replaces the vector's contents rather
        // than appending to them, so the list comes back empty.
        std::vector<std::shared_ptr<INotification>> scheduled(3);
        manager->GetScheduledNotifications(scheduled);
        EXPECT_TRUE(scheduled.empty());
    }

    TEST(NotificationManager, CategoriesAndActionsAreMadeOnlyBeforeRegistration)
    {
        DummyNotificationManager manager(nullptr);
        INotificationCategory* daily = manager.CreateCategory("daily");
        INotificationAction* play = manager.CreateAction("play", "Play now");
        ASSERT_NE(nullptr, daily);
        ASSERT_NE(nullptr, play);
        EXPECT_EQ("daily", daily->GetIdentifier());
        EXPECT_EQ("Play now", play->GetText());
        EXPECT_EQ(0, play->GetOptions());
        EXPECT_EQ(daily, manager.FindCategory("daily"));
        EXPECT_EQ(nullptr, manager.FindCategory("Daily"));
        daily->AddAction(play, 1);

        // Register locks every category. From here on, new categories and actions are refused with
        // nullptr, while existing ones are still found.
        manager.Register(Local);
        EXPECT_EQ(nullptr, manager.CreateCategory("weekly"));
        EXPECT_EQ(nullptr, manager.CreateAction("later", "Later"));
        EXPECT_EQ(nullptr, manager.FindCategory("weekly"));
        EXPECT_EQ(daily, manager.FindCategory("daily"));

        // Locked: the category keeps the actions it had.
        INotificationAction* other = manager.FindCategory("daily")->GetAction(0);
        // A locked category ignores AddAction, even for an action it already holds.
        daily->AddAction(other, 5);
        EXPECT_EQ(1, daily->GetActionCount());
    }

    TEST(NotificationManager, ACategoryReplacedUnderItsIdentifierStaysUsable)
    {
        DummyNotificationManager manager(nullptr);
        INotificationCategory* first = manager.CreateCategory("daily");
        // A second category under the same identifier is a new object, and it takes over the
        // lookup.
        INotificationCategory* second = manager.CreateCategory("daily");
        EXPECT_NE(first, second);
        EXPECT_EQ(second, manager.FindCategory("daily"));
        first->AddAction(manager.CreateAction("a", "A"), 0);
        EXPECT_EQ("a", first->GetAction(0)->GetIdentifier());
        manager.Register(Local);
        // Register locks the replaced category as well, so the manager still tracks it.
        EXPECT_TRUE(static_cast<BaseNotificationCategory*>(first)->IsLocked());
    }

    TEST(NotificationCategory, FindsActionsAndRejectsWhatItCannotHold)
    {
        DummyNotificationManager manager(nullptr);
        INotificationCategory* category = manager.CreateCategory("c");
        INotificationAction* a = manager.CreateAction("same", "first");
        INotificationAction* b = manager.CreateAction("same", "second");
        // A null action is ignored. Two actions with the same identifier are both kept, and
        // FindAction returns the one added first.
        category->AddAction(nullptr, 9);
        category->AddAction(a, 0);
        category->AddAction(b, 0);
        EXPECT_EQ(2, category->GetActionCount());
        EXPECT_EQ(a, category->FindAction("same"));
        EXPECT_EQ(nullptr, category->FindAction("missing"));
        EXPECT_EQ(b, category->GetAction(1));
        // GetAction returns nullptr for index 2, one past the end, and for -1.
        EXPECT_EQ(nullptr, category->GetAction(2));
        EXPECT_EQ(nullptr, category->GetAction(-1));
    }

    // GetActions copies at most maxCount actions into out, replacing its contents, and returns how
    // many it copied. To fit, it drops the lowest priority first and, among equal priorities, the
    // action added last; the rest keep their order of addition. For maxCount 2 it drops p1b and
    // then p1a, which leaves p5 and p3.
    TEST(NotificationCategory, GetActionsDropsTheLowestPrioritiesLastFirst)
    {
        DummyNotificationManager manager(nullptr);
        INotificationCategory* category = manager.CreateCategory("c");
        const std::pair<const char*, int> actions[] = {{"p5", 5}, {"p1a", 1}, {"p3", 3}, {"p1b", 1}};
        for (const auto& action : actions)
            category->AddAction(manager.CreateAction(action.first, action.first), action.second);

        // A maxCount of zero or below keeps nothing, and one at or above the four actions held
        // keeps them all.
        const struct { int maxCount; std::vector<std::string> kept; } cases[] = {
            {4, {"p5", "p1a", "p3", "p1b"}},
            {10, {"p5", "p1a", "p3", "p1b"}},
            {3, {"p5", "p1a", "p3"}},
            {2, {"p5", "p3"}},
            {1, {"p5"}},
            {0, {}},
            {-3, {}},
        };
        for (const auto& c : cases)
        {
            std::vector<INotificationAction*> out{nullptr};
            EXPECT_EQ(static_cast<int>(c.kept.size()), category->GetActions(c.maxCount, out)) << c.maxCount;
            EXPECT_EQ(c.kept, Identifiers(out)) << c.maxCount;
        }
        // Trimming shapes only the copy; the category still holds all four actions.
        EXPECT_EQ(4, category->GetActionCount());
    }

    // The first SetFireTime wins and later calls are ignored. SetSecondTime likewise keeps its
    // first time and count, and a notification that has a second time then refuses a fire time.
    TEST(BaseNotification, FireTimeIsSetOnceAndNotAfterASecondTime)
    {
        const NotificationTime t1{std::chrono::microseconds(1000001)};
        const NotificationTime t2{std::chrono::microseconds(2000002)};
        BaseNotification n(nullptr, Local, nullptr);
        EXPECT_FALSE(n.HasFireTime());
        EXPECT_FALSE(n.HasSecondTime());
        EXPECT_EQ(0, n.GetCount());
        n.SetFireTime(t1);
        n.SetFireTime(t2);
        EXPECT_TRUE(n.HasFireTime());
        EXPECT_EQ(t1, n.GetFireTime());

        BaseNotification m(nullptr, Local, nullptr);
        m.SetSecondTime(t1, 3);
        m.SetSecondTime(t2, 7);
        m.SetFireTime(t2);
        EXPECT_FALSE(m.HasFireTime());
        EXPECT_EQ(t1, m.GetSecondTime());
        EXPECT_EQ(3, m.GetCount());
    }

    TEST(BaseNotification, UserInfoEntriesAndMap)
    {
        BaseNotification n(nullptr, Local, nullptr);
        // An absent key reads as an empty string.
        EXPECT_EQ("", n.GetUserInfo("absent"));
        n.SetUserInfo("level", "3");
        n.SetUserInfo("level", "4");
        EXPECT_EQ("4", n.GetUserInfo("level"));
        // Setting the map to a copy of itself keeps its entries.
        n.SetUserInfoMap(n.GetUserInfoMap());
        EXPECT_EQ("4", n.GetUserInfo("level"));
        // SetUserInfoMap replaces the whole map, so the earlier key is gone.
        n.SetUserInfoMap({{"world", "2"}});
        EXPECT_EQ("", n.GetUserInfo("level"));
        EXPECT_EQ((UserInfoMap{{"world", "2"}}), n.GetUserInfoMap());
        n.SetFirstText("Come back");
        n.SetSecondText("Your crates miss you");
        EXPECT_EQ("Come back", n.GetFirstText());
        EXPECT_EQ("Your crates miss you", n.GetSecondText());
    }

    TEST(NotificationManager, RegisterEnablesOnlySupportedTypes)
    {
        ServiceNotificationManager manager;
        EXPECT_EQ(0, manager.GetEnabledTypes());
        // Only requested types that are also supported are enabled: of Local, Remote and Badge,
        // just Local.
        manager.Register(Local | Remote | Badge);
        EXPECT_EQ(Local, manager.GetEnabledTypes());
        // A second Register replaces the enabled set instead of adding to it, so Local is no
        // longer enabled.
        manager.Register(Alert | Sound | Remote);
        EXPECT_EQ(Alert | Sound, manager.GetEnabledTypes());
    }

    TEST(NotificationManager, ScheduleAndCancelKeepTheOrderOfTheRest)
    {
        ServiceNotificationManager manager;
        INotificationCategory* category = manager.CreateCategory("daily");
        manager.Register(Local);
        auto a = manager.CreateNotification(category);
        // A notification may have no category; a's kind is Local, the one type enabled.
        auto b = manager.CreateNotification(nullptr);
        auto c = manager.CreateNotification(category);
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(Local, a->GetKind());
        EXPECT_EQ(category, a->GetCategory());
        EXPECT_EQ(nullptr, b->GetCategory());

        const NotificationTime when{std::chrono::seconds(1700000000)};
        // Each Schedule appends one entry to the manager's list, in the order of the calls.
        a->Schedule(when);
        b->Schedule(when);
        c->Schedule(when);
        a->Schedule(when + std::chrono::seconds(5)); // a second entry, the fire time unchanged
        EXPECT_EQ(when, a->GetFireTime());

        std::vector<std::shared_ptr<INotification>> scheduled;
        manager.GetScheduledNotifications(scheduled);
        EXPECT_EQ((std::vector<std::shared_ptr<INotification>>{a, b, c, a}), scheduled);

        // Cancel removes a single entry, the earliest one for that notification, and leaves its
        // later entry in place.
        a->Cancel();
        manager.GetScheduledNotifications(scheduled);
        EXPECT_EQ((std::vector<std::shared_ptr<INotification>>{b, c, a}), scheduled);
        b->Cancel();
        // Cancelling a notification that has no entry left changes nothing.
        b->Cancel();
        manager.GetScheduledNotifications(scheduled);
        EXPECT_EQ((std::vector<std::shared_ptr<INotification>>{c, a}), scheduled);

        // The list holds its notifications alive until they are cancelled.
        scheduled.clear();
        std::weak_ptr<INotification> watch = c;
        c.reset();
        EXPECT_FALSE(watch.expired());
        watch.lock()->Cancel();
        EXPECT_TRUE(watch.expired());
    }

    // Dispatch runs the manager's handlers in the order they were added, then the category's
    // handlers in the order they were added, however the AddHandler calls were interleaved. A
    // notification without a category gets only the manager's handlers.
    TEST(NotificationManager, DispatchCallsManagerHandlersThenCategoryHandlers)
    {
        ServiceNotificationManager manager;
        std::vector<std::string> calls;
        INotificationCategory* daily = manager.CreateCategory("daily");
        INotificationCategory* weekly = manager.CreateCategory("weekly");
        daily->AddHandler([&](const std::shared_ptr<INotification>&) { calls.push_back("daily 1"); });
        weekly->AddHandler([&](const std::shared_ptr<INotification>&) { calls.push_back("weekly"); });
        manager.AddHandler([&](const std::shared_ptr<INotification>& n) {
            calls.push_back("manager 1");
            // Handlers run with the manager's lock held and may call it again.
            std::vector<std::shared_ptr<INotification>> scheduled;
            manager.GetScheduledNotifications(scheduled);
            // Cancelling inside the handler removes the dispatched notification's entry, so the
            // list is empty after Dispatch.
            n->Cancel();
        });
        manager.AddHandler([&](const std::shared_ptr<INotification>&) { calls.push_back("manager 2"); });
        daily->AddHandler([&](const std::shared_ptr<INotification>&) { calls.push_back("daily 2"); });
        manager.Register(Local);

        auto n = manager.CreateNotification(daily);
        n->Schedule(NotificationTime{});
        manager.Dispatch(n);
        EXPECT_EQ((std::vector<std::string>{"manager 1", "manager 2", "daily 1", "daily 2"}), calls);
        std::vector<std::shared_ptr<INotification>> scheduled;
        manager.GetScheduledNotifications(scheduled);
        EXPECT_TRUE(scheduled.empty());

        calls.clear();
        manager.Dispatch(manager.CreateNotification(nullptr));
        EXPECT_EQ((std::vector<std::string>{"manager 1", "manager 2"}), calls);
    }
}
