/*
 * Prints a plain-text listing: the tutorials of the located config, the registered action,
 * condition and node types, then an outline of each tree file. The type names come from the
 * registry, so a newly registered task shows up without a change here. Of the listings, only the
 * trees can turn the exit code to 1.
 */
#include "app/TutorialsCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/bt/ActionTask.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/ConditionTask.h"
#include "engine/bt/Node.h"
#include "engine/core/Engine.h"
#include "game/core/ResourceLocator.h"
#include "game/tutorial/TutorialConfig.h"

namespace hf {

int TutorialsCommand::Run(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "hoopfling tutorials: takes no options\n");
    return 2;
  }
  Engine engine;
  TypeRegistry& registry = TypeRegistry::Get();

  std::printf("Tutorials\n");
  // Without a config the heading stands alone and the listing goes on.
  if (const TutorialConfig* config = ResourceLocator::Locate<TutorialConfig>())
    for (const Tutorial& t : config->Tutorials())
      std::printf("  %d  %s\n", t.ID(), t.Name().c_str());

  std::printf("\nActions\n");
  // A caption needs an instance, so each task is created just for its line; a name that yields
  // none is left out.
  for (const std::string& name : registry.DerivedNames<bt::ActionTask>())
    if (auto task = registry.CreateDerived<bt::ActionTask>(name))
      std::printf("  %-36s %s\n", name.c_str(), task->Caption().c_str());
  std::printf("\nConditions\n");
  for (const std::string& name : registry.DerivedNames<bt::ConditionTask>())
    if (auto task = registry.CreateDerived<bt::ConditionTask>(name))
      std::printf("  %-36s %s\n", name.c_str(), task->Caption().c_str());
  std::printf("\nNodes\n");
  for (const std::string& name : registry.DerivedNames<bt::Node>())
    std::printf("  %s\n", name.c_str());

  int status = 0;
  std::filesystem::path dir = Resources::PathOf("trees");
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty range instead of an exception, and the
  // status stays 0.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the output the same between runs.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string name = file.stem().string();
    std::printf("\nTree %s\n", name.c_str());
    auto tree = bt::BehaviourTree::Load(name);
    if (!tree) {
      // One unusable tree does not end the listing; the status remembers it.
      status = 1;
      continue;
    }
    std::string outline = tree->Outline();
    std::printf("%s", outline.c_str());
  }
  return status;
}

}  // namespace hf
