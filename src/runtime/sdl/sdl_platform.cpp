// Placeholder until the SDL backend lands.
namespace vk {}
