#include "openapi_generator_server_spring/src/context.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvane::openapi_generator::server_spring {
namespace {

struct NamingCase {
  const char* webSuffix;
  const char* domainSuffix;
  const char* group;
  const char* controller;
  const char* service;
  const char* serviceClass;
  const char* test;
};

TEST(SpringNaming, ClassesArePlacedByGroupAndSuffixes) {
  const NamingCase cases[] = {
      {"web", "domain", "pet-store", "com.acme.web.petStore.PetStoreController",
       "com.acme.domain.petStore.PetStoreService", "com.acme.domain.petStore.PetStoreServiceImpl",
       "com.acme.web.petStore.PetStoreControllerTest"},
      {nullptr, nullptr, "pets", "com.acme.pets.PetsController", "com.acme.pets.PetsService",
       "com.acme.pets.PetsServiceImpl", "com.acme.pets.PetsControllerTest"},
      // Group names from tags are made Java names: no keyword, no leading digit, no dots.
      {nullptr, nullptr, "class", "com.acme.class1.ClassController", "com.acme.class1.ClassService",
       "com.acme.class1.ClassServiceImpl", "com.acme.class1.ClassControllerTest"},
      {nullptr, nullptr, "2nd \"tag\".v2", "com.acme._2ndTagV2._2ndTagV2Controller",
       "com.acme._2ndTagV2._2ndTagV2Service", "com.acme._2ndTagV2._2ndTagV2ServiceImpl",
       "com.acme._2ndTagV2._2ndTagV2ControllerTest"},
      // A group without an ASCII letter or digit is named after its code points, so that no
      // class is named Service (Spring's annotation) and two such groups stay apart.
      {"web", nullptr, "注文", "com.acme.web.u6ce8U6587.U6ce8U6587Controller", "com.acme.u6ce8U6587.U6ce8U6587Service",
       "com.acme.u6ce8U6587.U6ce8U6587ServiceImpl", "com.acme.web.u6ce8U6587.U6ce8U6587ControllerTest"},
      {nullptr, nullptr, "-", "com.acme.u2d.U2dController", "com.acme.u2d.U2dService", "com.acme.u2d.U2dServiceImpl",
       "com.acme.u2d.U2dControllerTest"},
      {nullptr, nullptr, "_ 😀", "com.acme.u5fU20U1f600.U5fU20U1f600Controller", "com.acme.u5fU20U1f600.U5fU20U1f600Service",
       "com.acme.u5fU20U1f600.U5fU20U1f600ServiceImpl", "com.acme.u5fU20U1f600.U5fU20U1f600ControllerTest"},
      // A name with a letter keeps it, whatever else it holds.
      {nullptr, nullptr, "注文 v2", "com.acme.v2.V2Controller", "com.acme.v2.V2Service", "com.acme.v2.V2ServiceImpl",
       "com.acme.v2.V2ControllerTest"},
      // RestController is Spring's annotation: the group's classes take the next free number.
      {nullptr, nullptr, "rest", "com.acme.rest.Rest2Controller", "com.acme.rest.Rest2Service",
       "com.acme.rest.Rest2ServiceImpl", "com.acme.rest.Rest2ControllerTest"},
  };
  for (const NamingCase& row : cases) {
    SCOPED_TRACE(row.group);
    Context context;
    context.configuration().setPackageName("com.acme");
    if (row.webSuffix != nullptr) context.configuration().setWebPackageNameSuffix(row.webSuffix);
    if (row.domainSuffix != nullptr) context.configuration().setDomainPackageNameSuffix(row.domainSuffix);
    EXPECT_EQ(context.controllerQName(row.group), row.controller);
    EXPECT_EQ(context.serviceInterfaceQName(row.group), row.service);
    EXPECT_EQ(context.serviceClassQName(row.group), row.serviceClass);
    EXPECT_EQ(context.controllerTestQName(row.group), row.test);
    EXPECT_EQ(context.applicationClassQName(), "com.acme.Application");
  }
}

TEST(SpringNaming, PackageNamesJavacWouldRefuseAreRejected) {
  Configuration configuration;
  for (const char* name : {"com.Example", "com.class", "com..x", "1com", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(configuration.setPackageName(name), std::invalid_argument);
    EXPECT_THROW(configuration.setWebPackageNameSuffix(name), std::invalid_argument);
  }
  EXPECT_EQ(configuration.packageName(), "com.zarvane");
  EXPECT_FALSE(configuration.webPackageNameSuffix());
}

}  // namespace
}  // namespace zarvane::openapi_generator::server_spring
