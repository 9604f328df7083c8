#pragma once
// A scrolling list of numbered cars, each of which can be marked used.
#include "engine/scene/Reflect.h"
#include "engine/scene/Template.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace game {

class UIStageCar : public engine::Component {
public:
    int carNo = 0;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::GameObject> used;
    bool empty = true;

    static void Reflect(engine::Fields<UIStageCar>& f);

    int GetNo() const { return carNo; }
    void SetInfo(int no);
    void UseCar();
    void UnUseCar();
};

class UIScrollViewPlayCarList : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemBase;
    engine::TemplateRef item;
    engine::Ref<engine::GameObject> viewPort;
    std::vector<engine::Ref<UIStageCar>> itemList;

    static void Reflect(engine::Fields<UIScrollViewPlayCarList>& f);

    // Replaces the items with one per number, in the order given, none marked used.
    void SetItemList(const std::vector<int>& numbers);
    // Clears the used mark of every item with that number.
    void UnUseCar(int no);
};

}  // namespace game
